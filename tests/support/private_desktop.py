"""A desktop of the kind players have, on a private X display started for one test
class: Xvfb, then optionally a window manager (openbox, or xfwm4 with its compositing
on or off) and a compositing manager (xcompmgr), each Debian's own, and a session bus of its own with no notification area
on it. While it runs, DISPLAY and DBUS_SESSION_BUS_ADDRESS name them, so every program
and tool a test starts (the client, xdotool, import) works on it."""

import os
import subprocess
import tempfile
import time

SCREEN = (1600, 900)


def _until(predicate, limit):
    """Polls predicate until it holds or the limit (seconds) passes; its last value.
    (xdotool cannot pace this: it needs the display being waited for.)"""
    end = time.monotonic() + limit
    while not predicate() and time.monotonic() < end:
        time.sleep(0.1)
    return predicate()


class PrivateDesktop:
    """kinds: 'bare' (no window manager, no compositor), 'openbox' (no compositor),
    'openbox+xcompmgr', 'xfwm4' (its compositing off) and 'xfwm4+compositing'."""

    KINDS = ("bare", "openbox", "openbox+xcompmgr", "xfwm4", "xfwm4+compositing")

    def __init__(self, kind):
        if kind not in self.KINDS:
            raise ValueError(kind)
        self.kind = kind
        self.window_manager = kind != "bare"
        self.compositor = kind.endswith(("+xcompmgr", "+compositing"))
        self.home = tempfile.TemporaryDirectory()
        self._saved = {name: os.environ.get(name) for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        self._children = []
        # Xvfb picks a free display number itself and says which.
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._children.append(server)
        self.display = ":" + server.stdout.readline().strip()
        os.environ["DISPLAY"] = self.display
        try:
            if not _until(self._answers, 20):
                raise RuntimeError(f"Xvfb did not start on {self.display}")
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            self._children.append(bus)
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
            if kind.startswith("openbox"):
                self._start(["openbox", "--sm-disable"])
            elif kind.startswith("xfwm4"):
                self._start(["xfwm4", "--sm-client-disable", "--compositor=" + ("on" if self.compositor else "off")])
            if self.window_manager and not _until(
                    lambda: "WINDOW" in self._root_property("_NET_SUPPORTING_WM_CHECK"), 30):
                raise RuntimeError(f"the window manager of {kind} did not start")
            if kind.endswith("+xcompmgr"):
                self._start(["xcompmgr"])
            if self.compositor and not _until(self._composited, 30):
                raise RuntimeError(f"the compositing manager of {kind} did not start")
        except Exception:
            self.stop()
            raise

    def _start(self, argv):
        env = dict(os.environ, HOME=self.home.name, XDG_CONFIG_HOME=os.path.join(self.home.name, ".config"))
        self._children.append(subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    @staticmethod
    def _answers():
        return subprocess.run(["xdpyinfo"], capture_output=True, timeout=10).returncode == 0

    @staticmethod
    def _root_property(name):
        return subprocess.run(["xprop", "-root", name], capture_output=True, text=True, timeout=10).stdout

    @staticmethod
    def _composited():
        """Whether GDK sees a compositing manager on the display, as the client will."""
        script = ("import gi; gi.require_version('Gdk', '3.0'); from gi.repository import Gdk; "
                  "print(Gdk.Screen.get_default().is_composited())")
        return subprocess.run(["/usr/bin/python3", "-c", script], capture_output=True, text=True, timeout=20).stdout.strip() == "True"

    def stop(self):
        for child in reversed(self._children):
            if child.stdout:
                child.stdout.close()
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(10)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()
        self._children = []
        for name, value in self._saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        self.home.cleanup()
