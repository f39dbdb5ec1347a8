"""The launcher on the real desktop, on the demo package over the loopback web platform:
it opens centred with its picture, buttons and the login page; clicks on its fully
transparent pixels reach the window below; Enter in the login page submits the form and
closes nothing; the close button asks and closes only on OK; choosing server 12 hands the
game address over and closes it. The drag through the picture is tested on the pair alone
(test_pair.py): the launcher moves by the same code."""

import os
import re
import unittest

from lc_testing import desktop_driver as dd
from lc_testing.demo_launcher import BROWSER, MAIN_H, X0, Y0

CLOSE_BUTTON = (752 + 15, 58 + 15)
BODY = (400, 490)               # an opaque point of the picture with nothing over it


@dd.needs_display
class Launcher(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.platform = dd.DemoPlatform()
        cls.dir, cls.port = cls.platform.dir, cls.platform.port
        cls.login = cls.platform.url("/login")

    @classmethod
    def tearDownClass(cls):
        cls.platform.stop()

    def setUp(self):
        self.launcher = dd.Program([os.environ["LC_LAUNCHER_RUNNER"]], cwd=self.dir)
        self.addCleanup(self.launcher.stop)
        self.assertEqual(self.launcher.wait_line("ready"), f"ready {X0} {Y0}", self.launcher.seen)
        self.assertEqual(self.launcher.wait_line("document " + self.login, 60), "document " + self.login,
                         self.launcher.seen)
        dd.settle(1.0)

    def focus_page_field(self):
        """Puts the keyboard in the login page's account field (its first field)."""
        dd.click(X0 + BROWSER[0] + 600, Y0 + BROWSER[1] + 340)
        dd.xdotool("key", "Tab")

    def new_windows(self, before):
        return [w for w in self.visible_windows() if w not in before]

    def visible_windows(self):
        return dd.xdotool_output("search", "--onlyvisible", "--name", ".").split()

    def test_opens_centred_with_its_picture_buttons_and_the_login_page(self):
        shots = os.environ.get("LC_SCREENSHOT_DIR") or self.dir
        shot = dd.screenshot(os.path.join(shots, "launcher.png"))
        desktop = (0, 200, 0)
        self.assertEqual(dd.pixel(shot, X0 + 2, Y0 + 2), desktop)          # a clear corner
        self.assertEqual(dd.pixel(shot, X0 - 3, Y0 + MAIN_H // 2), desktop)  # left of it
        self.assertNotEqual(dd.pixel(shot, X0 + BODY[0], Y0 + BODY[1]), desktop)
        # The picture's partly transparent glow is blended over the desktop.
        red, green, _ = dd.pixel(shot, X0 + 6, Y0 + MAIN_H // 2)
        self.assertTrue(red > 20 and 120 < green < 200, (red, green))
        self.assertNotEqual(dd.pixel(shot, X0 + CLOSE_BUTTON[0], Y0 + CLOSE_BUTTON[1]), desktop)
        # The login page's own background colour (#1d2733) fills the browser.
        self.assertEqual(dd.pixel(shot, X0 + BROWSER[0] + 650, Y0 + BROWSER[1] + 340), (0x1D, 0x27, 0x33))

    def test_a_click_on_a_fully_transparent_pixel_reaches_the_window_below(self):
        dd.click(X0 + 2, Y0 + 2)
        self.assertEqual(self.launcher.wait_line("desktop-press"), f"desktop-press {X0 + 2} {Y0 + 2}")

    def test_enter_in_the_login_page_submits_the_form_and_closes_nothing(self):
        self.focus_page_field()
        dd.xdotool("type", "player")
        dd.xdotool("key", "Return")
        self.assertIsNotNone(self.launcher.wait_line(f"document {self.login}?account=player"), self.launcher.seen)
        dd.xdotool("key", "Escape")
        # The marker: a second submit after Escape reaches the page, so Escape was handled.
        self.focus_page_field()
        dd.xdotool("type", "2")
        dd.xdotool("key", "Return")
        self.assertIsNotNone(self.launcher.wait_line(f"document {self.login}?account=2"), self.launcher.seen)
        self.assertNotIn("closed", self.launcher.seen)
        self.assertIsNone(self.launcher.proc.poll())

    def test_the_close_button_asks_and_closes_only_on_ok(self):
        before = self.visible_windows()
        dd.click(X0 + CLOSE_BUTTON[0], Y0 + CLOSE_BUTTON[1])
        question = dd.window_until(lambda: self.new_windows(before))
        self.assertTrue(question, "no question was asked")
        dd.xdotool("key", "Return")  # Cancel is the default
        self.assertTrue(dd.window_until(lambda: not self.new_windows(before)), "the question stayed")
        dd.click(X0 + CLOSE_BUTTON[0], Y0 + CLOSE_BUTTON[1])
        question = dd.window_until(lambda: self.new_windows(before))
        self.assertTrue(question, "no question the second time")
        # The second question is the marker that Cancel was handled: nothing closed then.
        self.assertNotIn("closed", self.launcher.seen + self.launcher.drain())
        dd.settle(0.5)
        x, y, width, height = dd.geometry(question[0])
        dd.click(x + width // 4, y + height - 15)  # OK, the left one of its two buttons
        self.assertEqual(self.launcher.wait_line("title"), "title 神域传说")
        self.assertEqual(self.launcher.wait_line("closed"), "closed")
        self.assertFalse(any(line.startswith("game-url") for line in self.launcher.seen))

    def test_choosing_server_12_hands_the_game_address_over_and_closes(self):
        self.focus_page_field()
        dd.xdotool("key", "Tab", "Tab", "Tab", "Return")  # submit button, server 1, server 12
        line = self.launcher.wait_line("game-url")
        self.assertIsNotNone(line, self.launcher.seen)
        self.assertTrue(re.fullmatch(rf"game-url http://127\.0\.0\.1:{self.port}/game/play\?server=12&\S+", line), line)
        self.assertEqual(self.launcher.wait_line("title"), "title 神域传说 [双线12服]")
        self.assertEqual(self.launcher.wait_line("closed"), "closed")


if __name__ == "__main__":
    unittest.main()
