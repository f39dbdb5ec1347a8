"""A test program run as a child process: its stdout read line by line on a thread,
commands written to its stdin, every wait bounded by a deadline, and the process
stopped (then killed) when the test ends."""

import os
import subprocess
import threading
import time


class HostProcess:
    def __init__(self, argv, env=None, capture_stderr=False):
        self.lines = []
        self.error_lines = []  # standard error, its own and its children's, when captured
        self._cond = threading.Condition()
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE if capture_stderr else subprocess.DEVNULL,
                                     text=True, bufsize=1, errors="replace",
                                     env=env or os.environ.copy())
        threading.Thread(target=self._read, daemon=True).start()
        if capture_stderr:
            threading.Thread(target=self._read_errors, daemon=True).start()

    def _read_errors(self):
        for line in self.proc.stderr:
            with self._cond:
                self.error_lines.append(line.rstrip("\n"))
                self._cond.notify_all()

    def wait_error_line(self, predicate, timeout=15.0):
        """The first standard error line that satisfies predicate, or None."""
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                for line in self.error_lines:
                    if predicate(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._cond.wait(min(left, 0.2))

    def _read(self):
        for line in self.proc.stdout:
            with self._cond:
                self.lines.append(line.rstrip("\n"))
                self._cond.notify_all()
        with self._cond:
            self._cond.notify_all()

    def wait_line(self, predicate, timeout=15.0, start=0):
        """The first line from index start on that satisfies predicate, or None."""
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                for line in self.lines[start:]:
                    if predicate(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0 or (self.proc.poll() is not None and not self._pending()):
                    return None
                self._cond.wait(min(left, 0.2))

    def _pending(self):
        return not self.proc.stdout.closed

    def mark(self):
        with self._cond:
            return len(self.lines)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def stop(self, timeout=10.0):
        if self.proc.poll() is None:
            try:
                self.send("quit")
                self.proc.wait(timeout=timeout)
            except (BrokenPipeError, subprocess.TimeoutExpired, OSError):
                self.proc.kill()
                self.proc.wait(timeout=timeout)
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            if stream is None:
                continue
            try:
                stream.close()
            except OSError:
                pass
        return self.proc.returncode
