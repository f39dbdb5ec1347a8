"""The loopback web platform (tools/webplatform/webplatform.py) serving a package on a
port: started, asked for what its pages reported, stopped."""

import json
import signal
import subprocess
import sys
import threading
import time
import urllib.request


def fetch_json(url):
    with urllib.request.urlopen(url, timeout=10) as reply:
        return json.load(reply)


class WebPlatform:
    """The platform serving `package` on `port` (its frame port free), from start() or the
    `with` until stop(). options: more of its options (--static, --chat-query,
    --test-routes)."""

    READY = "webplatform: ready"

    def __init__(self, webplatform, package, port, options=()):
        self.port = port
        self.base = f"http://127.0.0.1:{port}"
        self._argv = [sys.executable, webplatform, "--package", package, "--port", str(port), "--frame-port", "0",
                      *options]
        self._proc = None
        self.output = []  # what it printed, for a failure's message

    def start(self, limit=30):
        self._proc = subprocess.Popen(self._argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        ready = threading.Event()

        def read():
            for line in self._proc.stdout:
                self.output.append(line.rstrip("\n"))
                if line.startswith(self.READY):
                    ready.set()

        threading.Thread(target=read, daemon=True).start()
        if not ready.wait(limit):
            self.stop()
            raise RuntimeError("the web platform did not start: " + " | ".join(self.output[-5:]))
        return self

    def stop(self):
        if self._proc and self._proc.poll() is None:
            self._proc.send_signal(signal.SIGTERM)
            try:
                self._proc.wait(10)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait()

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    def url(self, path):
        return self.base + path

    def get_json(self, path):
        """A JSON answer of the platform: /reports, /static/fetches, /game/visits."""
        return fetch_json(self.url(path))

    def reports(self):
        return self.get_json("/reports")

    def clear_reports(self):
        urllib.request.urlopen(self.url("/reports/clear"), timeout=10).close()

    def matching(self, name, token, page=None):
        """The reports called `name` from pages whose address holds token (and, when
        given, of that page)."""
        return [r for r in self.reports() if r.get("name") == name and token in r.get("url", "")
                and (page is None or r.get("page") == page)]

    def wait_report(self, name, token, deadline, alive=lambda: True, page=None):
        """The first matching report, or None once the deadline (time.monotonic) passes or
        `alive` says the program ended."""
        while time.monotonic() < deadline and alive():
            found = self.matching(name, token, page)
            if found:
                return found[0]
            time.sleep(0.01)
        return None

    def latest_report(self, name, token):
        found = self.matching(name, token)
        return found[-1] if found else None
