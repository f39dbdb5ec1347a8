"""The platform interface: user-name (type 1), GS chat (type 2) and server-name replies.

Each function returns the reply as a JSON-ready dict. The signed requests are answered
only when `sign` is the lowercase hex MD5 of platform + gkey + skey + type + "#" + the
signing key.
"""

import hashlib
import hmac

USER_NAME = "玩家七号"
SERVER_TITLES = ("青龙", "白虎", "朱雀", "玄武")


def expected_sign(params, type_digit, signing_key):
    text = (params.get("platform", "") + params.get("gkey", "") + params.get("skey", "")
            + type_digit + "#" + signing_key)
    return hashlib.md5(text.encode("utf-8", "surrogateescape")).hexdigest()


def sign_is_valid(params, type_digit, signing_key):
    given = params.get("sign", "").encode("utf-8", "surrogateescape")
    wanted = expected_sign(params, type_digit, signing_key).encode("ascii")
    return hmac.compare_digest(given, wanted)


def signed_reply(params, signing_key, gs_url):
    """Reply to a request on the `urlplatform` path itself (params: first value of each)."""
    type_digit = params.get("type", "")
    if type_digit not in ("1", "2"):
        return {"errno": "2", "msg": "未知的请求类型"}
    if not sign_is_valid(params, type_digit, signing_key):
        return {"errno": "1", "msg": "签名错误"}
    if type_digit == "1":
        return {"errno": "0", "data": {"user_name": USER_NAME}}
    return {"errno": "0", "data": {"gsurl": gs_url}}


def server_name(number):
    return f"双线{number}服·{SERVER_TITLES[int(number[-6:]) % len(SERVER_TITLES)]}"


def server_name_reply(number):
    """Reply to `urlplatform` followed directly by a server number (digits)."""
    return {"error": 0, "servername": server_name(number)}


def missing_server_reply():
    return {"error": 1, "msg": "缺少服务器编号"}
