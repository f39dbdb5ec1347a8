"""Driving a program of ours on the X display: start it, read the event lines it prints,
move, click and drag the pointer and press keys with xdotool, read window geometry and
screen pixels. Every wait is bounded (a guard against hanging, never a measurement)."""

import json
import os
import queue
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request


# The browser data the client keeps between runs: one fresh folder per test module, never
# the user's own (a test passes XDG_DATA_HOME and XDG_CACHE_HOME to choose its own).
_BROWSER_DATA = tempfile.TemporaryDirectory()


class Program:
    """A program whose standard output is read line by line in the background; its
    standard error goes to the file stderr_path when given, else nowhere."""

    def __init__(self, argv, cwd=None, env=None, stderr_path=None):
        full_env = dict(os.environ)
        full_env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        full_env.setdefault("NO_AT_BRIDGE", "1")  # no accessibility bus to wait for
        full_env["XDG_DATA_HOME"] = os.path.join(_BROWSER_DATA.name, "data")
        full_env["XDG_CACHE_HOME"] = os.path.join(_BROWSER_DATA.name, "cache")
        full_env.update(env or {})
        errors = open(stderr_path, "w") if stderr_path else subprocess.DEVNULL
        self.proc = subprocess.Popen(argv, cwd=cwd, env=full_env, stdout=subprocess.PIPE,
                                     stderr=errors, text=True)
        if stderr_path:
            errors.close()
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        try:
            for line in self.proc.stdout:
                self.lines.put(line.rstrip("\n"))
        except (ValueError, OSError):  # closed by stop()
            pass
        self.lines.put(None)

    def wait_line(self, prefix, limit=60):
        """The first line from now on that starts with prefix; None if the program ends
        or the limit (seconds, a guard against hanging, not a measurement) passes."""
        end = time.monotonic() + limit
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return None
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return None
            if line is None:
                return None
            self.seen.append(line)
            if line.startswith(prefix):
                return line

    def drain(self):
        """Lines read so far, without waiting."""
        out = []
        while True:
            try:
                line = self.lines.get_nowait()
            except queue.Empty:
                return out
            if line is None:
                return out
            self.seen.append(line)
            out.append(line)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def settle(seconds=0.3):
    """Lets the X server and the program handle what was sent."""
    subprocess.run(["xdotool", "sleep", str(seconds)], check=True)


def click(x, y):
    xdotool("mousemove", "--sync", x, y, "click", 1)


def drag(start, *points):
    xdotool("mousemove", "--sync", *start, "mousedown", 1)
    for p in points:
        settle(0.1)
        xdotool("mousemove", "--sync", *p)
    settle(0.2)
    xdotool("mouseup", 1)


def geometry(window):
    """(x, y, width, height) of an X window."""
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], check=True, capture_output=True,
                         text=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def pixel(path, x, y):
    """The (r, g, b) of a screenshot pixel."""
    out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                          f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return tuple(int(v) for v in out.split(","))


def window_until(predicate, limit=60):
    """Polls until predicate() is true (a guard against hanging); returns its last value."""
    end = time.monotonic() + limit
    value = predicate()
    while not value and time.monotonic() < end:
        settle(0.2)
        value = predicate()
    return value


def free_port():
    """A loopback port nothing listens on now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def make_demo_package(path, platform_port, first_url=None):
    """Writes the demo package for a platform port; first_url opens the game directly."""
    args = [os.environ["LC_DEMO_TOOL"], "--out", path, "--platform-port", str(platform_port)]
    if first_url:
        args += ["--first-url", first_url]
    subprocess.run(args, check=True, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))


class DemoPlatform:
    """The demo package in a scratch directory, made for a free port, and the loopback web
    platform serving it there. Needs LC_DEMO_TOOL and LC_WEBPLATFORM in the environment.
    With first_path the package opens the game window directly on that platform page."""

    def __init__(self, first_path=None, test_routes=False, extra_args=()):
        self.scratch = tempfile.TemporaryDirectory()
        self.dir = self.scratch.name
        self.port = free_port()
        self.package = os.path.join(self.dir, "config.zip")
        make_demo_package(self.package, self.port, self.url(first_path) if first_path else None)
        self.server = Program(["python3", os.environ["LC_WEBPLATFORM"], "--package", self.package,
                               "--port", str(self.port), "--frame-port", "0"]
                              + (["--test-routes"] if test_routes else []) + list(extra_args))
        if self.server.wait_line("webplatform: ready") is None:
            self.stop()
            raise RuntimeError(f"web platform did not start: {self.server.seen}")

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def get_json(self, path):
        """A JSON answer of the platform: /reports, /static/fetches, /game/visits."""
        with urllib.request.urlopen(self.url(path), timeout=10) as reply:
            return json.load(reply)

    def stop(self):
        self.server.stop()
        self.scratch.cleanup()
