"""The loopback web platform as the benchmarks use it: started on free ports with a
package, asked for the reports its pages sent."""

import json
import signal
import socket
import subprocess
import sys
import time
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def fetch_json(url):
    with urllib.request.urlopen(url, timeout=10) as reply:
        return json.load(reply)


def wait_for_ready(proc):
    for line in proc.stdout:
        if line.startswith("webplatform: ready"):
            return True
    return False


class Platform:
    """The web platform serving `package` on free ports for the life of the `with`."""

    def __init__(self, webplatform, package, port, options=()):
        """options: more of the platform's options (--static, --chat-query)."""
        self.port = port
        self.base = f"http://127.0.0.1:{port}"
        self._argv = [sys.executable, webplatform, "--package", package, "--port", str(port), "--frame-port", "0",
                      *options]
        self._proc = None

    def __enter__(self):
        self._proc = subprocess.Popen(self._argv, stdout=subprocess.PIPE, text=True)
        if not wait_for_ready(self._proc):
            sys.exit("bench: the web platform did not start")
        return self

    def __exit__(self, *_):
        self._proc.send_signal(signal.SIGTERM)
        self._proc.wait()

    def reports(self):
        return fetch_json(self.base + "/reports")

    def wait_report(self, name, token, deadline, alive=lambda: True, page=None):
        """The first report called `name` from a page whose address holds token (and,
        when given, of that page), or None once the deadline (time.monotonic) passes or
        `alive` says the program ended."""
        while time.monotonic() < deadline and alive():
            found = self.matching(name, token, page)
            if found:
                return found[0]
            time.sleep(0.01)
        return None

    def matching(self, name, token, page=None):
        return [r for r in self.reports() if r.get("name") == name and token in r.get("url", "")
                and (page is None or r.get("page") == page)]

    def latest_report(self, name, token):
        found = self.matching(name, token)
        return found[-1] if found else None
