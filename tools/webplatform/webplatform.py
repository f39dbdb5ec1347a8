#!/usr/bin/env python3
"""The project's own loopback web platform: the operator's platform interface and pages.

Serves on 127.0.0.1 only: the platform origin (--port) with the signed user-name and GS
chat requests, the server-name request and the login, game, framed game and GM chat
pages; and a second origin (--frame-port) for the cross-origin game frame and, under the
name localhost, the advertising frame. Prints the addresses it serves, then
"webplatform: ready"; stops cleanly on SIGTERM or SIGINT.

  python3 tools/webplatform/webplatform.py [--package config.zip] [--port 18080]
"""

import argparse
import http.server
import os
import signal
import sys
import threading
import time
import urllib.parse

import handler
import package_settings
import platform_api

HOST = "127.0.0.1"


class App:
    """State shared by both servers' handlers."""

    def __init__(self, settings, test_routes, verbose, chat_query="", static=()):
        self.settings = settings
        # (address prefix, folder), the longest prefix first so that it wins.
        self.static = sorted(((prefix, os.path.realpath(folder)) for prefix, folder in static),
                             key=lambda item: -len(item[0]))
        self.chat_query = chat_query
        self.test_routes = test_routes
        self.verbose = verbose
        self.api_path = urllib.parse.urlsplit(settings.urlplatform).path or "/"
        game_path = settings.gameheader.split("?", 1)[0]
        self.game_path = game_path if game_path.startswith("/") else "/game/play"
        marker = settings.maxheader.strip("/")
        self.frame_path = f"/{marker}/frame" if marker else "/game/frame"
        self.port = self.frame_port = 0
        self._reports = []
        self._cached_fetches = []
        self._game_visits = []
        self._lock = threading.Lock()

    def bind(self, port, frame_port):
        self.port, self.frame_port = port, frame_port

    @property
    def base(self):
        return f"http://{HOST}:{self.port}"

    @property
    def frame_base(self):
        return f"http://{HOST}:{self.frame_port}"

    @property
    def ad_base(self):
        # Another origin than the game frame's: same server, other host name.
        return f"http://localhost:{self.frame_port}"

    @property
    def gs_url(self):
        suffix = f"?{self.chat_query}" if self.chat_query else ""
        return f"{self.base}/gm/chat{suffix}"

    def server_title(self, params):
        index = self.settings.serverindexheader
        number = params.get(index[:-1] if index.endswith("=") else index) or params.get("skey")
        if number and handler.DIGITS.fullmatch(number):
            return platform_api.server_name(number)
        return "演示服务器"

    def addresses(self):
        api = self.base + self.api_path
        game = f"{self.settings.serverindexheader}12&skey=12&uid=7"
        return [
            ("login page", f"{self.base}/login"),
            ("user-name request", f"{api}?platform=..&gkey=..&skey=..&type=1&sign=.."),
            ("GS chat request", f"{api}?platform=..&gkey=..&skey=..&type=2&sign=.."),
            ("server-name request", f"{api}12"),
            ("game page", f"{self.base}{self.settings.gameheader}{game}"),
            ("framed game page", f"{self.base}/framed?{game}"),
            ("animated canvas page", f"{self.base}{handler.CANVAS_PATH}"),
            ("GM chat page", self.gs_url),
            ("game frame", f"{self.frame_base}{self.frame_path}"),
            ("advertising frame", f"{self.ad_base}/ad"),
            ("page reports", f"{self.base}/reports"),
        ]

    def static_file(self, path):
        """The file a static prefix maps `path` to, or None: only an existing file inside
        the prefix's folder (a path that climbs out with .. or a link is refused)."""
        for prefix, folder in self.static:
            if path.startswith(prefix):
                relative = urllib.parse.unquote(path[len(prefix):])
                found = os.path.realpath(os.path.join(folder, relative))
                inside = os.path.commonpath([folder, found]) == folder
                return found if inside and os.path.isfile(found) else None
        return None

    def add_cached_fetch(self, cookie):
        with self._lock:
            self._cached_fetches.append({"cookie": cookie, "received": time.time()})

    def cached_fetches(self):
        with self._lock:
            return list(self._cached_fetches)

    def add_game_visit(self, cookie):
        with self._lock:
            self._game_visits.append({"cookie": cookie, "received": time.time()})

    def game_visits(self):
        with self._lock:
            return list(self._game_visits)

    def add_report(self, origin_name, entry):
        # "received" is the wall-clock time the report arrived, for timing harnesses.
        received = time.time()
        with self._lock:
            self._reports.append({"origin": origin_name, "received": received, **entry}
                                 if isinstance(entry, dict)
                                 else {"origin": origin_name, "received": received, "entry": entry})

    def reports(self):
        with self._lock:
            return list(self._reports)

    def clear_reports(self):
        with self._lock:
            self._reports.clear()


def make_server(app, port, origin_name):
    server = http.server.ThreadingHTTPServer((HOST, port), handler.Handler)
    server.daemon_threads = True
    server.app = app
    server.origin_name = origin_name
    return server


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Loopback web platform for the game client.")
    parser.add_argument("--port", type=int, default=18080,
                        help="platform port (0: any free port)")
    parser.add_argument("--frame-port", type=int, default=None,
                        help="port of the cross-origin frames (default: port + 1)")
    parser.add_argument("--package", help="config.zip to read config/cg.txt from")
    parser.add_argument("--sign", help="signing key (overrides the package's)")
    parser.add_argument("--urlplatform", help="platform address (overrides the package's)")
    parser.add_argument("--test-routes", action="store_true",
                        help="also serve the canned /test/ replies")
    parser.add_argument("--chat-query", default="",
                        help="query the GM chat page's address carries (newmsg=MS: a new message after MS)")
    parser.add_argument("--static", action="append", default=[], metavar="PREFIX=FOLDER",
                        help="serve FOLDER's files under the address prefix PREFIX (repeatable)")
    parser.add_argument("--verbose", action="store_true", help="log requests to stderr")
    args = parser.parse_args(argv)
    for entry in args.static:
        prefix, _, folder = entry.partition("=")
        if not prefix.startswith("/") or not prefix.endswith("/") or not os.path.isdir(folder):
            parser.error(f"--static {entry}: PREFIX must start and end with / and FOLDER must exist")
    args.static = [tuple(entry.partition("=")[::2]) for entry in args.static]
    if args.frame_port is None:
        args.frame_port = args.port + 1 if args.port else 0
    return args


def main(argv):
    args = parse_args(argv)
    settings = (package_settings.load_package(args.package) if args.package
                else package_settings.Settings())
    if args.sign is not None:
        settings.sign = args.sign
    if args.urlplatform is not None:
        settings.urlplatform = args.urlplatform

    app = App(settings, args.test_routes, args.verbose, args.chat_query, args.static)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())

    servers = [make_server(app, args.port, "platform"),
               make_server(app, args.frame_port, "frame")]
    app.bind(servers[0].server_address[1], servers[1].server_address[1])
    threads = [threading.Thread(target=s.serve_forever, daemon=True) for s in servers]
    for thread in threads:
        thread.start()

    print(f"webplatform: serving {app.base}/ and {app.frame_base}/", flush=True)
    for label, url in app.addresses():
        print(f"  {label:20} {url}", flush=True)
    print("webplatform: ready", flush=True)

    while not stop.wait(0.2):
        pass
    for server in servers:
        server.shutdown()
        server.server_close()
    print("webplatform: stopped", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
