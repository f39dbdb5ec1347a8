"""Test pages on loopback: one server thread per port (127.0.0.1 only), all serving the
same folder of pages. A page reports what it sees with GET /report?...; a test reads the
reports with wait_for. GET /hold answers nothing until the servers stop (a frame that
never completes); GET /gate/NAME answers once the test opens that gate (a page's next
step waits for the test). Files are served with byte ranges, as a real web server serves them (a
media player seeks in Ogg files). Every GET is logged with the time it arrived
(requests_to). Run alone, it serves until interrupted and prints its ports."""

import http.server
import os
import re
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


class Server(http.server.ThreadingHTTPServer):
    # A page's burst of reports and media requests must not overflow the listen queue.
    request_queue_size = 128


RANGE = re.compile(r"bytes=(\d*)-(\d*)$")


class LoopbackPages:
    def __init__(self, folder, port_count=3, ports=None, tls=None):
        """Serves on port_count free ports, or on the given ports; over TLS with the
        ssl.SSLContext tls when given."""
        self.folder = os.path.abspath(folder)
        self.reports = Reports()
        self._released = threading.Event()  # ends the held replies
        self._gates = {}  # name: threading.Event
        self._gates_lock = threading.Lock()
        self._requests = []  # (time.monotonic() on arrival, path with query)
        self._requests_lock = threading.Lock()
        self._servers = []
        for port in ports or [0] * port_count:
            server = Server(("127.0.0.1", port), self._handler())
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
                with pages._requests_lock:
                    pages._requests.append((time.monotonic(), self.path))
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
                if parsed.path.startswith("/gate/"):
                    gate = pages._gate(parsed.path[len("/gate/"):])
                    gate.wait(300)
                    self.send_response(204)
                    self.send_header("Access-Control-Allow-Origin", "*")
                    self.end_headers()
                    return
                if self.headers.get("Range") and self.send_range():
                    return
                super().do_GET()

            def send_range(self):
                """A file's byte range with 206 (416 past its end); False for anything else,
                served whole."""
                path = self.translate_path(self.path)
                match = RANGE.match(self.headers.get("Range", "").strip())
                if not match or not os.path.isfile(path) or match.groups() == ("", ""):
                    return False
                size = os.path.getsize(path)
                first, last = match.groups()
                if first:
                    start, end = int(first), min(int(last), size - 1) if last else size - 1
                else:
                    start, end = max(size - int(last), 0), size - 1
                if start >= size or start > end:
                    self.send_response(416)
                    self.send_header("Content-Range", "bytes */%d" % size)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return True
                self.send_response(206)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
                self.send_header("Content-Length", str(end - start + 1))
                self.end_headers()
                with open(path, "rb") as f:
                    f.seek(start)
                    left = end - start + 1
                    while left > 0:
                        chunk = f.read(min(left, 65536))
                        if not chunk:
                            break
                        self.wfile.write(chunk)
                        left -= len(chunk)
                return True

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                self.send_header("Accept-Ranges", "bytes")
                super().end_headers()

            def log_message(self, *args):
                pass

        return Handler

    def requests_to(self, path):
        """The arrival times (time.monotonic()) of the GETs of exactly this path and query."""
        with self._requests_lock:
            return [when for when, asked in self._requests if asked == path]

    def start(self):
        for server in self._servers:
            threading.Thread(target=server.serve_forever, daemon=True).start()
        return self

    def _gate(self, name):
        with self._gates_lock:
            return self._gates.setdefault(name, threading.Event())

    def open_gate(self, name):
        """Answers the page's GET /gate/NAME, now or when it comes."""
        self._gate(name).set()

    def stop(self):
        self._released.set()
        with self._gates_lock:
            for gate in self._gates.values():
                gate.set()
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
