"""The launcher on each desktop a player may have (no window manager and no compositing
manager; openbox alone; openbox with xcompmgr; xfwm4 and KWin with their compositing off
and on; mutter): both windows of the pair show, with the login page, the buttons and the
picture's clear pixels showing the desktop below; the black of the buttons' pictures
shows the picture (the colour key); a click on a clear pixel reaches the window below;
typing reaches the login page whole; switching to another program and back keeps the
login page in front of the picture."""

import os
import subprocess
import unittest
from urllib.parse import quote

from lc_testing import desktop_driver as dd, wm
from lc_testing.private_desktop import PrivateDesktop, SCREEN

MAIN_W, MAIN_H = 820, 520  # the demo package's main picture
X0, Y0 = (SCREEN[0] - MAIN_W) // 2, (SCREEN[1] - MAIN_H) // 2
BROWSER = (60, 100)        # the demo login browser's top-left in the picture
PAGE_POINT = (BROWSER[0] + 650, BROWSER[1] + 340)
PAGE_BACKGROUND = (0x1D, 0x27, 0x33)
CLOSE_BUTTON = (752, 58)   # 30 x 30; its picture is black around the circle
DESKTOP = (0, 200, 0)      # the runner's stand-in for the desktop below
TYPED = "Ab9#_x.Y"


def close_to(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class LauncherOnADesktop:
    KIND = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = PrivateDesktop(cls.KIND)
        try:
            cls.platform = dd.DemoPlatform()
        except Exception:
            cls.desktop.stop()
            raise
        cls.picture = cls.platform.main_picture()

    @classmethod
    def tearDownClass(cls):
        cls.platform.stop()
        cls.desktop.stop()

    def setUp(self):
        self.login = self.platform.url("/login")
        self.launcher = dd.Program([os.environ["LC_LAUNCHER_RUNNER"]], cwd=self.platform.dir)
        self.addCleanup(self.launcher.stop)
        self.assertEqual(self.launcher.wait_line("ready"), f"ready {X0} {Y0}", self.launcher.seen)
        self.assertEqual(self.launcher.wait_line("document " + self.login, 60), "document " + self.login,
                         self.launcher.seen)

    def picture_pixel(self, x, y):
        return dd.pixel(self.picture, x, y)

    def shot_when(self, predicate):
        """A screenshot once predicate(shot) holds (polled, with a deadline), else None."""
        path = os.path.join(self.platform.dir, f"launcher-{self.KIND}.png")

        def attempt():
            return path if predicate(dd.screenshot(path)) else None
        return dd.window_until(attempt, 30)

    def test_both_windows_show_with_the_login_page_over_the_desktop(self):
        corner = (CLOSE_BUTTON[0] + 1, CLOSE_BUTTON[1] + 1)  # black in the button's picture
        keyed = self.picture_pixel(*corner)

        def complete(shot):
            return (dd.pixel(shot, X0 + PAGE_POINT[0], Y0 + PAGE_POINT[1]) == PAGE_BACKGROUND
                    and close_to(dd.pixel(shot, X0 + corner[0], Y0 + corner[1]), keyed))
        shot = self.shot_when(complete)
        last = os.path.join(self.platform.dir, f"launcher-{self.KIND}.png")
        self.assertTrue(shot, f"the login page and the keyed button never showed: page "
                              f"{dd.pixel(last, X0 + PAGE_POINT[0], Y0 + PAGE_POINT[1])}, button corner "
                              f"{dd.pixel(last, X0 + corner[0], Y0 + corner[1])} against the picture's {keyed}")
        keep = os.environ.get("LC_SCREENSHOT_DIR")
        if keep:
            subprocess.run(["cp", shot, os.path.join(keep, f"launcher-{self.KIND}.png")], check=True)
        self.assertEqual(dd.pixel(shot, X0 + 2, Y0 + 2), DESKTOP, "a clear corner of the picture")
        self.assertEqual(dd.pixel(shot, X0 - 3, Y0 + MAIN_H // 2), DESKTOP, "left of the picture")
        circle = dd.pixel(shot, X0 + CLOSE_BUTTON[0] + 15, Y0 + CLOSE_BUTTON[1] + 6)
        self.assertFalse(close_to(circle, self.picture_pixel(CLOSE_BUTTON[0] + 15, CLOSE_BUTTON[1] + 6)),
                         "the close button itself is drawn")

    def test_a_click_on_a_clear_pixel_reaches_the_window_below(self):
        dd.click(X0 + 2, Y0 + 2)
        self.assertEqual(self.launcher.wait_line("desktop-press", 20), f"desktop-press {X0 + 2} {Y0 + 2}")

    def test_typing_reaches_the_login_page_whole(self):
        # Once the page shows, the window's shape (what shows is what takes the pointer) has it.
        self.assertTrue(self.shot_when(lambda s: dd.pixel(s, X0 + PAGE_POINT[0], Y0 + PAGE_POINT[1]) == PAGE_BACKGROUND))
        dd.click(X0 + PAGE_POINT[0], Y0 + PAGE_POINT[1])
        dd.xdotool("key", "Tab")  # to the account field, the page's first
        dd.xdotool("type", "--delay", "40", TYPED)
        dd.xdotool("key", "Return")
        submitted = f"document {self.login}?account={quote(TYPED, safe='')}"
        self.assertEqual(self.launcher.wait_line(lambda line: line.startswith(f"document {self.login}?"), 30),
                         submitted, self.launcher.seen)

    def test_switching_away_and_back_keeps_the_login_page_in_front(self):
        if not self.desktop.window_manager:
            self.skipTest("no window manager: nothing switches windows")
        page_shows = lambda s: dd.pixel(s, X0 + PAGE_POINT[0], Y0 + PAGE_POINT[1]) == PAGE_BACKGROUND  # noqa: E731
        self.assertTrue(self.shot_when(page_shows), "the login page shows")
        pair = [int(w) for w in dd.xdotool_output("search", "--onlyvisible", "--pid", self.launcher.proc.pid).split()
                if wm.geometry(w)[2:] == (MAIN_W, MAIN_H)]
        front = [w for w in pair if "SKIP_TASKBAR" in wm.net_wm_state(w)]
        back = [w for w in pair if w not in front]
        self.assertEqual((len(front), len(back)), (1, 1), f"the pair: {pair}")
        other, other_id = dd.other_program(X0 + 100, Y0 + 100, 700, 400)
        self.addCleanup(other.stop)
        self.assertTrue(self.shot_when(lambda s: not page_shows(s)), "the other program covers the login page")
        # Back as the task bar or the window switcher does it: the pair is listed as its back window.
        dd.xdotool("windowactivate", back[0])

        def in_order():
            order = wm.stacking()
            return all(w in order for w in (other_id, back[0], front[0])) and \
                order.index(other_id) < order.index(back[0]) < order.index(front[0])
        self.assertTrue(dd.window_until(in_order, 20), f"other, back, front from the bottom: {wm.stacking()}")
        self.assertTrue(self.shot_when(page_shows), "the login page is in front of the picture again")


for _kind in PrivateDesktop.KINDS:
    _name = "Launcher_" + _kind.replace("+", "_with_")
    globals()[_name] = type(_name, (LauncherOnADesktop, unittest.TestCase), {"KIND": _kind})

if __name__ == "__main__":
    unittest.main()
