"""Helpers of the game window's end-to-end tests: finding the client's window, reading
the loopback platform's page reports, looking at screenshot regions, a real window
manager with a panel (openbox and tint2 from Debian) started for one test, and the test
classes sharing one demo platform (and the project's pages on loopback)."""

import os
import subprocess
import tempfile
import time
import unittest
import urllib.request

from lc_testing import desktop_driver as dd
from lc_testing.loopback_pages import LoopbackPages
from lc_testing.private_desktop import end_child, tint2_config
from lc_testing.package import rewrite_ini, set_ini_value  # noqa: F401 (the game tests' package edits)

CLIENT = os.environ.get("LC_CLIENT", "")
PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e", "pages")
TITLE_COLOUR = (240, 210, 150)  # the demo package's titleColor
# The demo package's page area in the maximised game window (the screen, 1600 x 900,
# less the 30-pixel top strip).
GAME_PAGE = (0, 30, 1600, 870)


def client_windows(pid):
    """The client's visible top-level windows, largest first, as (id, geometry)."""
    out = dd.xdotool_output("search", "--onlyvisible", "--pid", pid).split()
    found = []
    for w in out:
        try:
            found.append((w, dd.geometry(w)))
        except subprocess.CalledProcessError:
            pass  # gone meanwhile
    return sorted(found, key=lambda item: item[1][2] * item[1][3], reverse=True)


def game_window(pid, limit=60):
    """The client's largest visible window once it is there: (id, geometry) or None."""
    windows = dd.window_until(lambda: client_windows(pid), limit)
    return windows[0] if windows else None


def geometry_until(window, wanted, limit=20):
    """Polls the window's geometry until it is `wanted`; returns the last one seen."""
    seen = [None]

    def matches():
        seen[0] = dd.geometry(window)
        return seen[0] == wanted
    dd.window_until(matches, limit)
    return seen[0]


def window_name(window):
    return dd.xdotool_output("getwindowname", window).strip()


def question(pid, caption, limit=30):
    """The client's small window with that caption (the question), as (id, geometry)."""
    def find():
        return [(w, g) for w, g in client_windows(pid) if g[2] < 800 and window_name(w) == caption]
    found = dd.window_until(find, limit)
    return found[0] if found else None


def answer_ok(geometry, limit=20):
    """Clicks OK, the left one of a question's two buttons, once the question has drawn
    them: a click that comes before its first layout lands on no button."""
    x, y, w, h = geometry
    dd.window_until(lambda: len(set(dd.region_pixels(x, y + h - 30, w, 30))) > 2, limit)
    dd.click(x + w // 4, y + h - 15)


def other_instances(client_path, old_pid):
    """The pids of other processes of that executable: a restart's new instance."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == old_pid:
            continue
        try:
            if os.readlink(f"/proc/{entry}/exe") == os.path.realpath(client_path):
                found.append(int(entry))
        except OSError:
            pass
    return found


def reports(platform):
    return platform.get_json("/reports")


def wait_report(platform, page, name, limit=60):
    """The first report of `name` from page `page`, polled; None if none came."""
    def find():
        return next((r for r in reports(platform) if r.get("page") == page and r.get("name") == name), None)
    return dd.window_until(find, limit)


def region(path, x, y, w, h):
    """The (r, g, b) pixels of a screenshot's rectangle, row by row."""
    out = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                         check=True, capture_output=True, text=True).stdout
    pixels = []
    for line in out.splitlines()[1:]:
        values = line.split("(", 1)[1].split(")", 1)[0].split(",")
        pixels.append(tuple(int(float(v)) for v in values[:3]))
    return pixels


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def count(pixels, wanted, tolerance=40):
    return sum(1 for p in pixels if near(p, wanted, tolerance))


def shot_dir(default):
    path = os.environ.get("LC_SCREENSHOT_DIR") or default
    os.makedirs(path, exist_ok=True)
    return path


def root_property(name):
    return subprocess.run(["xprop", "-root", name], capture_output=True, text=True).stdout


PANEL_POSITIONS = {
    "bottom": "bottom center horizontal",
    "top": "top center horizontal",
    "left": "center left vertical",
}


class WindowManagerWithPanel:
    """openbox and a tint2 panel along one edge (PANEL_POSITIONS) on the test's display,
    stopped by stop()."""

    PANEL_STARTS = 3

    def __init__(self, edge="bottom"):
        self.home = tempfile.TemporaryDirectory()
        env = dict(os.environ, HOME=self.home.name, XDG_CONFIG_HOME=os.path.join(self.home.name, ".config"))
        before = root_property("_NET_WORKAREA")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        if not dd.window_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in root_property("_NET_SUPPORTING_WM_CHECK"),
                               30):
            self.stop()
            raise RuntimeError("openbox did not start")
        config = os.path.join(self.home.name, "tint2rc")
        with open(config, "w") as f:
            f.write(tint2_config(items="TS", layer="top", position=PANEL_POSITIONS[edge]))
        self.panel_log = os.path.join(self.home.name, "tint2.log")
        self.panel = None
        self.work_area = None
        # tint2 now and then starts without setting its strut; a panel started again does.
        for _ in range(self.PANEL_STARTS):
            self._stop_panel()
            with open(self.panel_log, "ab") as log:
                self.panel = subprocess.Popen(["tint2", "-c", config], env=env, stdout=log, stderr=log)
            self.work_area = dd.window_until(self._panel_work_area, 15)
            if self.work_area:
                break
        if not self.work_area:
            with open(self.panel_log, errors="replace") as f:
                log_text = f.read()[-2000:]
            self.stop()
            raise RuntimeError(f"tint2 never reserved its place: {before!r} -> "
                               f"{root_property('_NET_WORKAREA')!r}; its log:\n{log_text}")

    def _stop_panel(self):
        if self.panel:
            end_child(self.panel)

    @staticmethod
    def _panel_work_area():
        """The work area (x, y, w, h) once a panel takes part of the screen, else None."""
        text = root_property("_NET_WORKAREA")
        if "=" not in text:
            return None
        values = [int(v) for v in text.split("=", 1)[1].replace(" ", "").split(",")[:4]]
        x, y, w, h = values
        return tuple(values) if (w, h) != (1600, 900) else None

    def stop(self):
        self._stop_panel()
        if getattr(self, "wm", None):
            end_child(self.wm)
        self.home.cleanup()


def wait_until(predicate, limit=30):
    end = time.monotonic() + limit
    value = predicate()
    while not value and time.monotonic() < end:
        time.sleep(0.1)
        value = predicate()
    return value


class DemoPlatformTest(unittest.TestCase):
    """A test class sharing one demo platform whose package opens the game window on
    GAME_PATH; screenshots go to self.shots."""

    GAME_PATH = "/game/play?server=12&skey=12&uid=7"
    TEST_ROUTES = False  # the platform's hostile routes (/test/...)

    @classmethod
    def setUpClass(cls):
        cls.platform = dd.DemoPlatform(first_path=cls.GAME_PATH, test_routes=cls.TEST_ROUTES)
        cls.shots = shot_dir(cls.platform.dir)

    @classmethod
    def tearDownClass(cls):
        cls.platform.stop()


class PagesTest(unittest.TestCase):
    """The demo platform (its package opening the game window at once) and the project's
    pages on loopback."""

    @classmethod
    def setUpClass(cls):
        cls.platform = dd.DemoPlatform(first_path=DemoPlatformTest.GAME_PATH)
        cls.pages = LoopbackPages(cls.pages_folder()).start()
        cls.shots = shot_dir(cls.platform.dir)

    @classmethod
    def pages_folder(cls):
        return PAGES

    @classmethod
    def tearDownClass(cls):
        cls.pages.stop()
        cls.platform.stop()

    def open_game(self, page=None, env=None, capture_stderr=False):
        """The client on the game window at once, on one of the project's pages (else on
        the platform's game page)."""
        first = self.pages.url(0, "game/" + page) if page else self.platform.url(DemoPlatformTest.GAME_PATH)
        set_ini_value(self.platform.package, "firstUrl", first)
        self.clear_reports()
        client = dd.Program([CLIENT], cwd=self.platform.dir, env=env, capture_stderr=capture_stderr)
        self.addCleanup(client.stop)
        return client

    def clear_reports(self):
        urllib.request.urlopen(self.platform.url("/reports/clear"), timeout=10).close()
        self.pages.reports.clear()

    def page_reports(self, page):
        return [r for r in self.pages.reports.all() if r.get("page") == page]

    def shows(self, point, colour, name):
        path = os.path.join(self.shots, name)
        return dd.window_until(lambda: near(dd.pixel(dd.screenshot(path), *point), colour, 6), 60)
