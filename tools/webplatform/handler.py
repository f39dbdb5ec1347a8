"""Request routing of the two servers: the platform origin and the frame origin."""

import http.server
import json
import mimetypes
import os
import re
import select
import socket
import time
import urllib.parse

import canned
import pages
import platform_api

DIGITS = re.compile(r"[0-9]+")
LATE_REPORT_PATH = "/report/late"
LATE_REPORT_DELAY = 0.3  # seconds
SIGN_PARAM = re.compile(r"(sign=)[^&]*")
# The animated page, under the game's folder so that the game window shows it.
CANVAS_PATH = "/game/canvas"
# The pages' recorder as a script of its own, for pages the platform does not write.
RECORDER_PATH = "/static/recorder.js"
# Module scripts must come as JavaScript; the system's type table may lack .mjs.
SCRIPT_TYPES = {".js": "text/javascript", ".mjs": "text/javascript", ".map": "application/json"}


def first_values(query):
    parsed = urllib.parse.parse_qs(query, keep_blank_values=True, errors="surrogateescape")
    return {key: values[0] for key, values in parsed.items()}


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "LcWebPlatform/1"

    @property
    def app(self):
        return self.server.app

    def log_message(self, fmt, *args):
        if self.app.verbose:
            # The sign parameter is a digest, not the key, but stays out of logs all the same.
            text = SIGN_PARAM.sub(r"\1<hidden>", fmt % args)
            super().log_message("%s", text)

    def reply(self, status, body=b"", content_type="text/plain; charset=utf-8", headers=None):
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        if status not in (204, 304):
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if status not in (204, 304):
            self.wfile.write(body)

    def reply_json(self, value):
        body = json.dumps(value, ensure_ascii=False).encode("utf-8")
        self.reply(200, body, "application/json; charset=utf-8")

    def reply_html(self, body):
        self.reply(200, body, "text/html; charset=utf-8")

    def not_found(self):
        self.reply(404, "页面不存在\n".encode("utf-8"))

    def do_POST(self):
        path = urllib.parse.urlsplit(self.path).path
        if path not in ("/report", LATE_REPORT_PATH):
            self.not_found()
            return
        length = min(int(self.headers.get("Content-Length") or 0), 65536)
        raw = self.rfile.read(length)
        try:
            entry = json.loads(raw.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            self.reply(400, b"bad report")
            return
        if path == LATE_REPORT_PATH:
            # A slow server: the report counts only if its sender is still there to be
            # answered, so a client that ends without waiting for the answer loses it.
            time.sleep(LATE_REPORT_DELAY)
            if not self.peer_still_connected():
                return
        self.app.add_report(self.server.origin_name, entry)
        self.reply(204)

    def peer_still_connected(self):
        readable, _, _ = select.select([self.connection], [], [], 0)
        if not readable:
            return True
        try:
            return self.connection.recv(1, socket.MSG_PEEK) != b""
        except OSError:
            return False

    def do_GET(self):
        parts = urllib.parse.urlsplit(self.path)
        if parts.path == "/reports":
            self.reply_json(self.app.reports())
        elif parts.path == "/reports/clear":
            self.app.clear_reports()
            self.reply_json([])
        elif self.server.origin_name == "frame":
            self.frame_get(parts)
        else:
            self.platform_get(parts)

    def frame_get(self, parts):
        app = self.app
        if parts.path == app.frame_path:
            params = first_values(parts.query)
            self.reply_html(pages.game_page("frame", app.base, app.server_title(params),
                                            params.get("uid", "")))
        elif parts.path == "/ad":
            self.reply_html(pages.ad_page())
        else:
            self.not_found()

    def platform_get(self, parts):
        app = self.app
        path, params = parts.path, first_values(parts.query)
        if path == app.api_path:
            if "type" in params or "sign" in params:
                self.reply_json(platform_api.signed_reply(params, app.settings.sign, app.gs_url))
            else:
                self.reply_json(platform_api.missing_server_reply())
        elif path.startswith(app.api_path) and DIGITS.fullmatch(path[len(app.api_path):]):
            self.reply_json(platform_api.server_name_reply(path[len(app.api_path):]))
        elif path == "/":
            self.reply_html(pages.index_page(app.addresses()))
        elif path == "/login":
            self.reply_html(pages.login_page(app.base, app.settings, platform_api.server_name,
                                             params.get("account", "")))
        elif path == app.game_path:
            # A game address with login=NAME stands for a login just made: the platform's
            # login cookie, kept for a day, comes with the page.
            app.add_game_visit(self.headers.get("Cookie", ""))
            login = params.get("login")
            headers = ({"Set-Cookie": f"lc_login={login}; Path=/; Max-Age=86400"}
                       if login and login.isalnum() else None)
            self.reply(200, pages.game_page("game", app.base, app.server_title(params), params.get("uid", "")),
                       "text/html; charset=utf-8", headers)
        elif path == CANVAS_PATH:
            self.reply_html(pages.canvas_page())
        elif path == RECORDER_PATH:
            self.reply(200, pages.recorder_script(), "text/javascript; charset=utf-8")
        elif found := app.static_file(path):
            self.file(found)
        elif path == pages.CACHED_SCRIPT:
            # Cacheable for an hour: a second fetch means the browser's cache was emptied.
            app.add_cached_fetch(self.headers.get("Cookie", ""))
            self.reply(200, b"window.lcCachedScript = true;\n", "text/javascript; charset=utf-8",
                       {"Cache-Control": "public, max-age=3600"})
        elif path == "/static/fetches":
            self.reply_json(app.cached_fetches())
        elif path == "/game/visits":
            self.reply_json(app.game_visits())
        elif path == "/framed":
            self.reply_html(pages.framed_page(app.frame_base, app.frame_path, app.ad_base,
                                              parts.query))
        elif path == "/gm/chat":
            self.reply_html(pages.chat_page(params.get("gm") or pages.GM_NAME))
        elif path == "/pay":
            self.reply_html(pages.pay_page())
        elif app.test_routes and path.startswith("/test/"):
            self.canned(path)
        else:
            self.not_found()

    def file(self, filename):
        extension = os.path.splitext(filename)[1].lower()
        kind = SCRIPT_TYPES.get(extension) or mimetypes.guess_type(filename)[0] or "application/octet-stream"
        if kind.startswith("text/"):
            kind += "; charset=utf-8"
        with open(filename, "rb") as f:
            self.reply(200, f.read(), kind)

    def canned(self, path):
        result = canned.canned_reply(path.split("/")[2:])
        if result is None:
            self.not_found()
            return
        status, headers, body = result
        if isinstance(body, bytes):
            self.reply(status, body, "application/json; charset=utf-8", headers)
            return
        # A body of unknown length: sent piece by piece, ended by closing the connection.
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.end_headers()
        try:
            for piece in body:
                self.wfile.write(piece)
        except OSError:
            pass  # the client hung up
        self.close_connection = True
