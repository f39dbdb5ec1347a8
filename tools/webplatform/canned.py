"""Canned replies for the client's transport tests (served only with --test-routes).

  /test/reply/STATUS/HEXBODY[/...]           STATUS with the body's bytes (hex-encoded)
  /test/delay/MS/STATUS/HEXBODY[/...]        the same after MS milliseconds (at most 60 s)
  /test/redirect/HEXLOCATION[/...]           302 to the location (hex-encoded)

Anything after these segments, and the query, is ignored, so a test can use such an
address as `urlplatform` and let the client append its own path and query.
"""

import time

MAX_DELAY_MS = 60000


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
    except (IndexError, ValueError):
        return 400, {}, b"bad canned reply"
    return None
