"""A desktop of the kind players have, on a private X display started for one test
class: Xvfb, then optionally a window manager (openbox; xfwm4 or KWin with their
compositing on or off; mutter, which always composites) and a compositing manager
(xcompmgr), each Debian's own, and a session bus of its own with no notification area
on it. A panel (tint2, reserving the bottom 30 pixels) can be started on it. While it runs, DISPLAY and DBUS_SESSION_BUS_ADDRESS name them, so every program
and tool a test starts (the client, xdotool, import) works on it."""

import os
import subprocess
import tempfile
import time

SCREEN = (1600, 900)

def tint2_config(items="T", layer="normal", position="bottom center horizontal"):
    """A small panel of its own, so that no test depends on the packaged default
    (launchers, clock): along an edge (the bottom one unless told), reserving its 30
    pixels, with a task bar (T) and, when asked, a notification area (S). Its layer is
    the docks' own unless asked: a panel kept above everything covers a full-screen
    window on purpose."""
    return f"""\
panel_items = {items}
panel_size = 100% 30
panel_position = {position}
panel_layer = {layer}
panel_dock = 0
autohide = 0
strut_policy = follow_size
taskbar_mode = single_desktop
systray_icon_size = 24
"""


def end_child(child):
    """Asks a program of the desktop to end; kills it after 10 s."""
    if child.stdout:
        child.stdout.close()
    if child.poll() is None:
        child.terminate()
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def _until(predicate, limit):
    """Polls predicate until it holds or the limit (seconds) passes; its last value.
    (xdotool cannot pace this: it needs the display being waited for.)"""
    end = time.monotonic() + limit
    while not predicate() and time.monotonic() < end:
        time.sleep(0.1)
    return predicate()


class PrivateDesktop:
    """kinds: 'bare' (no window manager, no compositor), 'openbox' (no compositor),
    'openbox+xcompmgr', 'xfwm4' (its compositing off), 'xfwm4+compositing', 'mutter'
    (GNOME's, compositing), 'kwin' (KDE's, compositing off) and 'kwin+compositing'.
    mutter and KWin keep the window manager's contract strictly: they are the desktops
    most players have."""

    KINDS = ("bare", "openbox", "openbox+xcompmgr", "xfwm4", "xfwm4+compositing", "mutter", "kwin",
             "kwin+compositing")

    def __init__(self, kind):
        if kind not in self.KINDS:
            raise ValueError(kind)
        self.kind = kind
        self.window_manager = kind != "bare"
        self.compositor = kind.endswith(("+xcompmgr", "+compositing")) or kind == "mutter"
        self.panel = None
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
            elif kind == "mutter":
                self._start(["mutter", "--x11", "--replace", "--sm-disable"])
            elif kind.startswith("kwin"):
                # KWin's shortcut daemon is started by the bus, which must know the display.
                subprocess.run(["dbus-update-activation-environment", "DISPLAY"], capture_output=True, timeout=20)
                self._start(["kwin_x11", "--replace"], {"KWIN_COMPOSE": "O2" if self.compositor else "N",
                                                        "LIBGL_ALWAYS_SOFTWARE": "1"})
            if self.window_manager and not _until(
                    lambda: "WINDOW" in self._root_property("_NET_SUPPORTING_WM_CHECK"), 30):
                raise RuntimeError(f"the window manager of {kind} did not start")
            if kind.endswith("+xcompmgr"):
                self._start(["xcompmgr"])
            if self.compositor and not _until(self._composited, 30):
                raise RuntimeError(f"the compositing manager of {kind} did not start")
            # The first key of xdotool's fake keyboard makes the server switch the keyboard's
            # source device: the keymap is announced anew, keybinder gives its grabs up and
            # takes them again, and a key pressed in between (a test's first Alt+D) was lost
            # in about one run in seven under load. A neutral key takes that switch first.
            subprocess.run(["xdotool", "key", "shift"], capture_output=True, timeout=10)
        except Exception:
            self.stop()
            raise

    def _start(self, argv, env=None):
        env = dict(os.environ, HOME=self.home.name, XDG_CONFIG_HOME=os.path.join(self.home.name, ".config"),
                   **(env or {}))
        child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._children.append(child)
        return child

    def start_panel(self):
        """A tint2 panel along the bottom edge (a task bar, no notification area), once the
        window manager has taken its 30 pixels out of the work area: the work area."""
        config = os.path.join(self.home.name, "tint2rc")
        with open(config, "w") as f:
            f.write(tint2_config())
        # tint2 now and then starts without setting its strut; a panel started again does.
        for _ in range(3):
            if self.panel:
                end_child(self.panel)
            self.panel = self._start(["tint2", "-c", config])
            if _until(lambda: self.work_area() != (0, 0) + SCREEN, 15):
                return self.work_area()
        raise RuntimeError(f"the panel never took its place: {self._root_property('_NET_WORKAREA')!r}")

    def stop_panel(self):
        """Ends the panel and waits until the work area is the whole screen again."""
        if self.panel:
            end_child(self.panel)
            self._children.remove(self.panel)
            self.panel = None
        _until(lambda: self.work_area() == (0, 0) + SCREEN, 15)

    def work_area(self):
        text = self._root_property("_NET_WORKAREA")
        if "=" not in text:
            return (0, 0) + SCREEN
        return tuple(int(v) for v in text.split("=", 1)[1].replace(" ", "").split(",")[:4])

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
            end_child(child)
        self._children = []
        for name, value in self._saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        self.home.cleanup()
