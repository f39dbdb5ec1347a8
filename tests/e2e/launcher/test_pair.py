"""The translucent window pair on the real desktop: its picture shows with the desktop
through its transparent pixels, clicks there reach the window below, the keyed
background of the front window passes clicks to the picture, and a drag moves both
windows and stops at the left edge."""

import os
import tempfile
import unittest

from lc_testing import desktop_driver as dd

SCREEN_W, SCREEN_H = 1600, 900  # scripts/with-display.sh
W, H = 400, 300
X0, Y0 = (SCREEN_W - W) // 2, (SCREEN_H - H) // 2


@dd.needs_display
class PairWindow(unittest.TestCase):
    def setUp(self):
        self.program = dd.Program([os.environ["LC_PAIR_WINDOW"]])
        self.addCleanup(self.program.stop)
        self.assertEqual(self.program.wait_line("ready"), f"ready {X0} {Y0}", self.program.seen)
        dd.settle(1.0)
        self.program.drain()

    def test_picture_shows_centred_with_the_desktop_through_its_transparent_pixels(self):
        with tempfile.TemporaryDirectory() as tmp:
            shot = dd.screenshot(os.path.join(tmp, "pair.png"))
            self.assertEqual(dd.pixel(shot, X0 + 200, Y0 + 200), (30, 60, 200))
            self.assertEqual(dd.pixel(shot, X0 + 10, Y0 + 200), (0, 200, 0))
            self.assertEqual(dd.pixel(shot, X0 + 110, Y0 + 60), (200, 30, 30))
            self.assertEqual(dd.pixel(shot, X0 - 5, Y0 + 200), (0, 200, 0))

    def test_clicks_go_where_the_pair_shows_something(self):
        dd.click(X0 + 10, Y0 + 200)  # a transparent pixel of the picture
        self.assertEqual(self.program.wait_line("desktop-press"), f"desktop-press {X0 + 10} {Y0 + 200}")
        dd.click(X0 + 110, Y0 + 60)  # the front window's control
        self.assertEqual(self.program.wait_line("control-press"), "control-press 10 10")
        dd.click(X0 + 200, Y0 + 200)  # the front window's keyed background over the picture
        self.assertEqual(self.program.wait_line("back-press"), "back-press 200 200")
        self.assertNotIn("front-press", " ".join(self.program.seen))

    def test_drag_moves_both_windows_and_stops_at_the_left_edge(self):
        dd.drag((X0 + 200, Y0 + 200), (X0 + 150, Y0 + 220), (X0 + 100, Y0 + 240))
        self.assertIsNotNone(self.program.wait_line(f"back-at {X0 - 100} {Y0 + 40}"), self.program.seen)
        self.assertEqual(self.program.wait_line("front-at"), f"front-at {X0 - 100} {Y0 + 40}")
        dd.drag((X0 + 100, Y0 + 240), (X0 - 300, Y0 + 240), (5, Y0 + 240))
        self.assertIsNotNone(self.program.wait_line(f"back-at 0 {Y0 + 40}"), self.program.seen)
        self.assertEqual(self.program.wait_line("front-at"), f"front-at 0 {Y0 + 40}")
        # Both really are there: the picture's left edge is at x = 0 on the screen.
        with tempfile.TemporaryDirectory() as tmp:
            shot = dd.window_until(lambda: self._shot_where(tmp, (40 + 5, Y0 + 40 + 150), (30, 60, 200)), 20)
            self.assertTrue(shot, "the picture shows where the pair went")
            self.assertEqual(dd.pixel(shot, 100 + 10, Y0 + 40 + 60), (200, 30, 30))
            self.assertEqual(dd.pixel(shot, 400 + 5, Y0 + 40 + 150), (0, 200, 0))

    @staticmethod
    def _shot_where(folder, spot, colour):
        shot = dd.screenshot(os.path.join(folder, "moved.png"))
        return shot if dd.pixel(shot, *spot) == colour else None


if __name__ == "__main__":
    unittest.main()
