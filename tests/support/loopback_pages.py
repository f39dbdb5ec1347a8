"""Test pages on loopback: one server thread per port (127.0.0.1 only), all serving the
same folder of pages. A page reports what it sees with GET /report?...; a test reads the
reports with wait_for. GET /hold answers nothing until the servers stop (a frame that
never completes). Run alone, it serves until interrupted and prints its ports."""

import http.server
import os
import threading
import time
import urllib.parse


class Reports:
    def __init__(self):
        self._lock = threading.Condition()
        self._items = []  # (port, {key: value})

    def add(self, port, fields):
        with self._lock:
            self._items.append((port, fields))
            self._lock.notify_all()

    def clear(self):
        with self._lock:
            self._items.clear()

    def all(self):
        """Every report's fields, in arrival order."""
        with self._lock:
            return [fields for _, fields in self._items]

    def all_with_ports(self):
        with self._lock:
            return list(self._items)

    def wait_for(self, predicate, timeout=15.0):
        """The first report whose fields satisfy predicate, or None at the deadline."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for _, fields in self._items:
                    if predicate(fields):
                        return fields
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._lock.wait(left)


class LoopbackPages:
    def __init__(self, folder, port_count=3, ports=None, tls=None):
        """Serves on port_count free ports, or on the given ports; over TLS with the
        ssl.SSLContext tls when given."""
        self.folder = os.path.abspath(folder)
        self.reports = Reports()
        self._released = threading.Event()  # ends the held replies
        self._servers = []
        for port in ports or [0] * port_count:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), self._handler())
            server.daemon_threads = True
            if tls:
                server.socket = tls.wrap_socket(server.socket, server_side=True)
            self._servers.append(server)
        self.ports = [s.server_address[1] for s in self._servers]

    def url(self, index, path):
        return "http://127.0.0.1:%d/%s" % (self.ports[index], path)

    def _handler(self):
        pages = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=pages.folder, **kwargs)

            def do_GET(self):
                parsed = urllib.parse.urlparse(self.path)
                if parsed.path == "/report":
                    fields = dict(urllib.parse.parse_qsl(parsed.query, keep_blank_values=True))
                    pages.reports.add(self.server.server_address[1], fields)
                    self.send_response(204)
                    self.send_header("Access-Control-Allow-Origin", "*")
                    self.end_headers()
                    return
                if parsed.path == "/hold":
                    pages._released.wait(300)
                    self.send_response(204)
                    self.end_headers()
                    return
                super().do_GET()

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        return Handler

    def start(self):
        for server in self._servers:
            threading.Thread(target=server.serve_forever, daemon=True).start()
        return self

    def stop(self):
        self._released.set()
        for server in self._servers:
            server.shutdown()
            server.server_close()


if __name__ == "__main__":
    import sys

    pages = LoopbackPages(sys.argv[1] if len(sys.argv) > 1 else ".").start()
    print("serving on ports", *pages.ports, flush=True)
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        pages.stop()
