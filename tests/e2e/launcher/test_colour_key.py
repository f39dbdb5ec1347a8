"""The launcher's black colour key on the real desktop (Xvfb with a compositing manager):
the black pixels its button pictures and its login page draw are transparent and
click-through. The demo launcher's minimise and close buttons show the launcher picture
around them; a login page with a black background shows the picture through it, a press
there drags the pair, and a press on the page's non-black part reaches the page."""

import os
import subprocess
import unittest

from lc_testing import desktop_driver as dd
from lc_testing.loopback_pages import LoopbackPages

HERE = os.path.dirname(os.path.abspath(__file__))

BROWSER = (60, 100)                 # the demo login browser's top-left in the picture
BUTTONS = [(716, 58), (752, 58)]    # the demo minimise and close buttons, 30 x 30
BOX = (400, 200, 200, 100)          # launcher_black.html's yellow box in the page
BOX_COLOUR = (230, 200, 40)


def close_to(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


@dd.needs_display
class ColourKey(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.platform = dd.DemoPlatform()
        cls.pages = LoopbackPages(os.path.join(HERE, "..", "pages"), port_count=1).start()
        cls.picture = cls.platform.main_picture()

    @classmethod
    def tearDownClass(cls):
        cls.pages.stop()
        cls.platform.stop()

    def start(self, url):
        launcher = dd.Program([os.environ["LC_LAUNCHER_RUNNER"], url], cwd=self.platform.dir)
        self.addCleanup(launcher.stop)
        ready = launcher.wait_line("ready")
        self.assertIsNotNone(ready, launcher.seen)
        self.assertIsNotNone(launcher.wait_line("document " + url, 60), launcher.seen)
        return launcher, tuple(int(v) for v in ready.split()[1:3])

    def picture_pixel(self, x, y):
        """The launcher picture's own colour at (x, y), checked to be opaque there."""
        alpha = subprocess.run(["convert", self.picture, "-format", f"%[fx:int(255*p{{{x},{y}}}.a)]", "info:"],
                               check=True, capture_output=True, text=True).stdout
        self.assertEqual(int(alpha), 255, (x, y))
        return dd.pixel(self.picture, x, y)

    def shot_when(self, name, predicate):
        """A screenshot once predicate(shot) holds (polled, with a deadline), else None."""
        def attempt():
            shot = dd.screenshot(os.path.join(self.platform.dir, name))
            return shot if predicate(shot) else None
        return dd.window_until(attempt, 30)

    def test_the_buttons_black_surroundings_show_the_launcher_picture(self):
        launcher, (x0, y0) = self.start(self.platform.url("/login"))
        corners = [(bx + dx, by + dy) for bx, by in BUTTONS for dx, dy in ((1, 1), (28, 1), (1, 28), (28, 28))]
        expected = {c: self.picture_pixel(*c) for c in corners}
        shot = self.shot_when("buttons.png", lambda s: all(
            close_to(dd.pixel(s, x0 + x, y0 + y), expected[(x, y)]) for x, y in corners))
        if not shot:
            last = os.path.join(self.platform.dir, "buttons.png")
            self.fail({c: (dd.pixel(last, x0 + c[0], y0 + c[1]), expected[c]) for c in corners})
        keep = os.environ.get("LC_SCREENSHOT_DIR")
        if keep:
            subprocess.run(["cp", shot, os.path.join(keep, "launcher-buttons.png")], check=True)
        # The buttons themselves are drawn.
        for bx, by in BUTTONS:
            self.assertFalse(close_to(dd.pixel(shot, x0 + bx + 15, y0 + by + 6), self.picture_pixel(bx + 15, by + 6)))

    def test_a_black_login_page_shows_the_picture_and_passes_presses_to_it(self):
        url = self.pages.url(0, "launcher_black.html")
        launcher, (x0, y0) = self.start(url)
        black = (BROWSER[0] + 100, BROWSER[1] + 100)  # a black point of the page
        box = (x0 + BROWSER[0] + BOX[0] + BOX[2] // 2, y0 + BROWSER[1] + BOX[1] + BOX[3] // 2)
        expected = self.picture_pixel(*black)
        shot = self.shot_when("black-page.png", lambda s: dd.pixel(s, *box) == BOX_COLOUR)
        self.assertTrue(shot, "the page's box never showed")
        self.assertTrue(close_to(dd.pixel(shot, x0 + black[0], y0 + black[1]), expected),
                        (dd.pixel(shot, x0 + black[0], y0 + black[1]), expected))

        # The box takes the press once the input region has followed the drawing.
        def press_box():
            dd.click(*box)
            return self.pages.reports.wait_for(lambda r: r.get("event") == "box-press", 2)
        press = dd.window_until(press_box, 30)
        self.assertIsNotNone(press)
        self.assertEqual((press["x"], press["y"]), (str(BOX[0] + BOX[2] // 2), str(BOX[1] + BOX[3] // 2)))

        start = (x0 + black[0], y0 + black[1])
        dd.drag(start, (start[0] - 30, start[1] - 20), (start[0] - 60, start[1] - 40))
        self.assertIsNotNone(launcher.wait_line(f"back-at {x0 - 60} {y0 - 40}"), launcher.seen)
        self.assertEqual(len([r for r in self.pages.reports.all() if r.get("event") == "box-press"]), 1)


if __name__ == "__main__":
    unittest.main()
