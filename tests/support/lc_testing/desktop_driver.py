"""Driving a program of ours on the X display: start it, read the lines it prints, send it
commands, move, click and drag the pointer and press keys with xdotool, read window
geometry and screen pixels. Every wait and every tool run is bounded (a guard against
hanging, never a measurement)."""

import os
import subprocess
import tempfile
import threading
import time
import unittest
import zipfile

from lc_testing.net import free_port  # noqa: F401 (the tests' one free port)
from lc_testing.webplatform import WebPlatform
from lc_testing import wm
from lc_testing.xdo import geometry, pointer, xdotool, xdotool_output  # noqa: F401


# tests/support: the small programs the tests start (other_window.py, sni_watcher.py).
PROGRAMS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The browser data the client keeps between runs: one fresh folder per test module, never
# the user's own (a test passes XDG_DATA_HOME and XDG_CACHE_HOME to choose its own).
_BROWSER_DATA = tempfile.TemporaryDirectory()


class Program:
    """A program whose standard output (and, when asked, standard error) is read line by
    line in the background; commands go to its standard input. wait_line consumes the
    lines it reads past; find_line and wait_error_line search what was printed so far.
    stop() sends quit_command when there is one, else SIGTERM, and kills what lingers."""

    def __init__(self, argv, cwd=None, env=None, capture_stderr=False, quit_command=None):
        full_env = dict(os.environ)
        full_env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        full_env.setdefault("NO_AT_BRIDGE", "1")  # no accessibility bus to wait for
        full_env["XDG_DATA_HOME"] = os.path.join(_BROWSER_DATA.name, "data")
        full_env["XDG_CACHE_HOME"] = os.path.join(_BROWSER_DATA.name, "cache")
        full_env.update(env or {})
        self.quit_command = quit_command
        self.lines = []        # everything printed on standard output so far
        self.error_lines = []  # standard error, its own and its children's, when captured
        self._cursor = 0       # lines before it were consumed by wait_line or drain
        self._ended = False
        self._cond = threading.Condition()
        self.proc = subprocess.Popen(argv, cwd=cwd, env=full_env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE if capture_stderr else subprocess.DEVNULL,
                                     text=True, errors="replace")
        threading.Thread(target=self._read, args=(self.proc.stdout, self.lines, True), daemon=True).start()
        if capture_stderr:
            threading.Thread(target=self._read, args=(self.proc.stderr, self.error_lines, False), daemon=True).start()

    def _read(self, stream, into, is_stdout):
        try:
            for line in stream:
                with self._cond:
                    into.append(line.rstrip("\n"))
                    self._cond.notify_all()
        except (ValueError, OSError):  # closed by stop()
            pass
        with self._cond:
            if is_stdout:
                self._ended = True
            self._cond.notify_all()

    @property
    def seen(self):
        """The lines consumed so far."""
        with self._cond:
            return self.lines[:self._cursor]

    @staticmethod
    def _matcher(match):
        return match if callable(match) else (lambda line: line.startswith(match))

    def wait_line(self, match, limit=60):
        """The first line from the last consumed one on that starts with match (a prefix)
        or satisfies it (a predicate); consumes up to it. None if the output ends or the
        limit (seconds) passes first."""
        test = self._matcher(match)
        end = time.monotonic() + limit
        with self._cond:
            while True:
                while self._cursor < len(self.lines):
                    line = self.lines[self._cursor]
                    self._cursor += 1
                    if test(line):
                        return line
                left = end - time.monotonic()
                if left <= 0 or self._ended:
                    return None
                self._cond.wait(min(left, 0.2))

    def drain(self):
        """Lines read and not consumed yet, without waiting; consumes them."""
        with self._cond:
            out = self.lines[self._cursor:]
            self._cursor = len(self.lines)
            return out

    def mark(self):
        """The index the next line will have, for find_line(start=...)."""
        with self._cond:
            return len(self.lines)

    def find_line(self, match, limit=15, start=0):
        """The first line from index start on that matches, printed before or within the
        limit; consumes nothing. None when there is none."""
        return self._find(self.lines, match, limit, start, stop_at_end=True)

    def wait_error_line(self, match, limit=15):
        """The first standard error line that matches, or None (standard error captured)."""
        return self._find(self.error_lines, match, limit, 0, stop_at_end=False)

    def _find(self, lines, match, limit, start, stop_at_end):
        test = self._matcher(match)
        end = time.monotonic() + limit
        with self._cond:
            while True:
                for line in lines[start:]:
                    if test(line):
                        return line
                left = end - time.monotonic()
                if left <= 0 or (stop_at_end and self._ended):
                    return None
                self._cond.wait(min(left, 0.2))

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def stop(self, timeout=10):
        """Ends the program and returns its exit status."""
        if self.proc.poll() is None:
            try:
                if self.quit_command:
                    self.send(self.quit_command)
                else:
                    self.proc.terminate()
                self.proc.wait(timeout)
            except (BrokenPipeError, subprocess.TimeoutExpired, OSError):
                self.proc.kill()
                self.proc.wait(timeout)
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            if stream is not None:
                try:
                    stream.close()
                except OSError:
                    pass
        return self.proc.returncode


def browser_cache_dir():
    """XDG_CACHE_HOME of the programs started here: where their web engine keeps its disk cache."""
    return os.path.join(_BROWSER_DATA.name, "cache")


def display_available():
    """Whether an X display answers (xdpyinfo) and xdotool is there."""
    if not os.environ.get("DISPLAY"):
        return False
    try:
        return (subprocess.run(["xdpyinfo"], capture_output=True, timeout=10).returncode == 0
                and subprocess.run(["xdotool", "version"], capture_output=True, timeout=10).returncode == 0)
    except (OSError, subprocess.TimeoutExpired):
        return False


# The one way an end-to-end test class decides to skip.
needs_display = unittest.skipUnless(display_available(), "no X display: run under scripts/with-display.sh")


def settle(seconds=0.3):
    """Lets the X server and the program handle what was sent."""
    xdotool("sleep", seconds, timeout=seconds + 10)


def click(x, y):
    xdotool("mousemove", "--sync", x, y, "click", 1)


def drag(start, *points):
    xdotool("mousemove", "--sync", *start, "mousedown", 1)
    for p in points:
        settle(0.1)
        xdotool("mousemove", "--sync", *p)
    settle(0.2)
    xdotool("mouseup", 1)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
    return path


def pixel(path, x, y):
    """The (r, g, b) of a screenshot pixel."""
    out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                          f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         check=True, capture_output=True, text=True, timeout=30).stdout
    return tuple(int(v) for v in out.split(","))


def region_pixels(x, y, width, height):
    """The RGB triples of a screen rectangle, row by row."""
    raw = subprocess.run(["import", "-silent", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                          "-depth", "8", "rgb:-"], check=True, capture_output=True, timeout=30).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]


def count_colour(pixels, rgb, tolerance=8):
    return sum(1 for p in pixels if all(abs(a - b) <= tolerance for a, b in zip(p, rgb)))


def window_until(predicate, limit=60):
    """Polls until predicate() is true (a guard against hanging); returns its last value."""
    end = time.monotonic() + limit
    value = predicate()
    while not value and time.monotonic() < end:
        settle(0.2)
        value = predicate()
    return value


def other_program(x, y, width, height):
    """Another program's window at that rectangle, made active by the window manager as a
    click on it would: (the Program, its window id). Raises when it never gets there."""
    program = Program(["/usr/bin/python3", os.path.join(PROGRAMS, "other_window.py"), str(x), str(y), str(width),
                       str(height)])
    ready = program.wait_line(lambda line: line.startswith("ready"), 30)
    if ready is None:
        program.stop()
        raise RuntimeError(f"the other program never showed: {program.seen}")
    window = int(ready.split()[1])
    xdotool("windowactivate", window)
    if not window_until(lambda: wm.active_window() == window, 20):
        program.stop()
        raise RuntimeError(f"the other program never became active: {wm.active_window()}")
    return program, window


class RecordingDesktop:
    """A private HOME whose default handler of http and https addresses is a script that
    appends each address it is given to a file."""

    def __init__(self):
        self.scratch = tempfile.TemporaryDirectory()
        home = self.scratch.name
        self.record = os.path.join(home, "opened.txt")
        recorder = os.path.join(home, "recorder.sh")
        with open(recorder, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.record)
        os.chmod(recorder, 0o755)
        config, data = os.path.join(home, ".config"), os.path.join(home, ".local", "share")
        os.makedirs(os.path.join(data, "applications"))
        os.makedirs(config)
        with open(os.path.join(data, "applications", "lc-recorder.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nNoDisplay=true\n"
                    "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n" % recorder)
        with open(os.path.join(config, "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\nx-scheme-handler/http=lc-recorder.desktop\n"
                    "x-scheme-handler/https=lc-recorder.desktop\n")
        self.env = {"HOME": home, "XDG_CONFIG_HOME": config, "XDG_DATA_HOME": data,
                    "XDG_CACHE_HOME": os.path.join(home, ".cache")}

    def opened(self):
        """The addresses the recorder was given, oldest first."""
        if not os.path.exists(self.record):
            return []
        with open(self.record) as f:
            return f.read().split()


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
        options = (["--test-routes"] if test_routes else []) + list(extra_args)
        self.server = WebPlatform(os.environ["LC_WEBPLATFORM"], self.package, self.port, options)
        try:
            self.server.start()
        except RuntimeError:
            self.scratch.cleanup()
            raise

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def main_picture(self):
        """The package's main picture (config/main1.png) as a file in the scratch
        directory: what the launcher shows behind its front window."""
        path = os.path.join(self.dir, "main1.png")
        with zipfile.ZipFile(self.package) as package, open(path, "wb") as out:
            out.write(package.read("config/main1.png"))
        return path

    def get_json(self, path):
        """A JSON answer of the platform: /reports, /static/fetches, /game/visits."""
        return self.server.get_json(path)

    def stop(self):
        self.server.stop()
        self.scratch.cleanup()
