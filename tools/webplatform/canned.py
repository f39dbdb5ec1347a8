"""Canned replies for the client's transport tests (served only with --test-routes).

  /test/reply/STATUS/HEXBODY[/...]           STATUS with the body's bytes (hex-encoded)
  /test/delay/MS/STATUS/HEXBODY[/...]        the same after MS milliseconds (at most 60 s)
  /test/redirect/HEXLOCATION[/...]           302 to the location (hex-encoded)
  /test/hops/N/HEXBODY[/...]                 N redirects in a row, then 200 with the body
  /test/deep/DEPTH[/...]                     200: a reply whose every member the client reads
                                             is there, followed by DEPTH nested arrays
  /test/big/BYTES[/...]                      200: such a reply padded to BYTES bytes, with
                                             its length declared
  /test/endless[/...]                        200: such a reply followed by padding that does
                                             not end (no declared length) until the client
                                             hangs up, or 1 GB or 60 s have passed
  /test/names/UMS/USTATUS/SMS/SSTATUS/       as `urlplatform`: the account-name request (no
                                             path after it) answered after UMS milliseconds
                                             with USTATUS and the name "账号甲", the
                                             server-name request (its number appended)
                                             after SMS with SSTATUS and "服务器乙"

Anything after these segments, and the query, is ignored, so a test can use such an
address as `urlplatform` and let the client append its own path and query.
"""

import time

MAX_DELAY_MS = 60000
MAX_DEPTH = 1000000
MAX_BIG_BYTES = 64 << 20
ENDLESS_BYTES = 1 << 30
ENDLESS_SECONDS = 60

# Every member the three requests read, so that only the hostile part can fail them.
FULL_REPLY = '{"errno":"0","servername":"S","data":{"user_name":"U","gsurl":"G"},"pad":'
# The names route's replies: each only the member its own request reads.
NAMES_ACCOUNT_REPLY = '{"errno":"0","data":{"user_name":"账号甲"}}'
NAMES_SERVER_REPLY = '{"error":0,"servername":"服务器乙"}'


def deep_body(depth):
    depth = min(depth, MAX_DEPTH)
    return (FULL_REPLY + "[" * depth + "]" * depth + "}").encode("utf-8")


def big_body(size):
    size = min(size, MAX_BIG_BYTES)
    frame = FULL_REPLY + '""}'
    padding = max(size - len(frame), 0)
    return (FULL_REPLY + '"' + "x" * padding + '"}').encode("utf-8")


def endless_body():
    """A generator of pieces; the server stops at the bounds if the client does not."""
    yield (FULL_REPLY + '"').encode("utf-8")
    piece = b"x" * 65536
    sent, started = 0, time.monotonic()
    while sent < ENDLESS_BYTES and time.monotonic() - started < ENDLESS_SECONDS:
        yield piece
        sent += len(piece)


def canned_reply(segments):
    """(status, headers, body) for the segments after "test", or None when not canned."""
    try:
        kind = segments[0]
        if kind == "reply":
            return int(segments[1]), {}, bytes.fromhex(segments[2])
        if kind == "delay":
            time.sleep(min(int(segments[1]), MAX_DELAY_MS) / 1000)
            return int(segments[2]), {}, bytes.fromhex(segments[3])
        if kind == "redirect":
            location = bytes.fromhex(segments[1]).decode("utf-8")
            return 302, {"Location": location}, b""
        if kind == "hops":
            hops = int(segments[1])
            if hops <= 0:
                return 200, {}, bytes.fromhex(segments[2])
            return 302, {"Location": "/test/hops/%d/%s" % (hops - 1, segments[2])}, b""
        if kind == "deep":
            return 200, {}, deep_body(int(segments[1]))
        if kind == "big":
            return 200, {}, big_body(int(segments[1]))
        if kind == "endless":
            return 200, {}, endless_body()
        if kind == "names":
            server = any(segment.isdigit() for segment in segments[5:])
            delay, status = (segments[3], segments[4]) if server else (segments[1], segments[2])
            time.sleep(min(int(delay), MAX_DELAY_MS) / 1000)
            body = NAMES_SERVER_REPLY if server else NAMES_ACCOUNT_REPLY
            return int(status), {}, body.encode("utf-8")
    except (IndexError, ValueError):
        return 400, {}, b"bad canned reply"
    return None
