"""The launcher's links on the real desktop, with the desktop's default browser replaced
by a recorder (the handler of http and https in a private HOME): a link button whose
address is a web host without its scheme opens it as http; in the login page a target=_blank
link and a window.open asked for by a click open their addresses there; a window.open by
script alone opens nothing and says so in one line of standard error; no second window
appears. A new window aimed at the game address still hands the game over to the game
window. A login page built of frames shows when its login frame completes, while another
frame still holds the page itself back."""

import os
import subprocess
import unittest
import urllib.parse

from lc_testing import desktop_driver as dd
from lc_testing.demo_launcher import BROWSER, X0, Y0
from lc_testing.desktop_driver import RecordingDesktop
from lc_testing.loopback_pages import LoopbackPages
from lc_testing.package import rewrite_ini

PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pages")
# Centres of the targets of login_links.html, in page coordinates.
BLANK_LINK, OPEN_BUTTON, GAME_LINK = (110, 35), (110, 105), (110, 175)
TARGET_COLOUR = (220, 200, 60)
LOGIN_FRAME_COLOUR = (200, 40, 160)
SCRIPTED_LINE = "a page asked for a new window without a click"
SITE_BUTTON = (60 + 60, 470 + 16)  # the demo package's link button (link2), in the picture
SITE_LINK = "www.example.com/pay;server=12"


def on_screen(point):
    return X0 + BROWSER[0] + point[0], Y0 + BROWSER[1] + point[1]


def visible_windows():
    return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], capture_output=True,
                              text=True).stdout.split())


@dd.needs_display
class LoginPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.platform = dd.DemoPlatform()
        rewrite_ini(cls.platform.package,
                    lambda text: text.replace("[link2]\ntype=1\nurl=%s/\n" % cls.platform.url(""),
                                              "[link2]\ntype=1\nurl=%s\n" % SITE_LINK))
        cls.pages = LoopbackPages(PAGES).start()
        cls.picture = cls.platform.main_picture()

    @classmethod
    def tearDownClass(cls):
        cls.pages.stop()
        cls.platform.stop()

    def setUp(self):
        self.desktop = RecordingDesktop()
        self.addCleanup(self.desktop.scratch.cleanup)

    def start(self, program, url):
        launcher = dd.Program([program, url], cwd=self.platform.dir, env=self.desktop.env,
                              capture_stderr=True)
        self.addCleanup(launcher.stop)
        return launcher

    def links_page(self, **addresses):
        return self.pages.url(0, "login_links.html?" + urllib.parse.urlencode(addresses))

    def shows(self, point, colour):
        """Polls the screen until the page point shows colour (bounded)."""
        path = os.path.join(self.desktop.scratch.name, "shot.png")
        return dd.window_until(lambda: dd.pixel(dd.screenshot(path), *on_screen(point)) == colour, 60)

    def test_a_link_button_opens_a_web_host_without_its_scheme_as_http(self):
        page = self.links_page()
        launcher = self.start(os.environ["LC_LAUNCHER_RUNNER"], page)
        self.assertIsNotNone(launcher.wait_line("document " + page), launcher.seen)
        # The front window shows (and takes the pointer) where it has drawn: the button
        # first differs from the picture behind it.
        path = os.path.join(self.desktop.scratch.name, "shot.png")
        behind = dd.pixel(self.picture, *SITE_BUTTON)
        self.assertTrue(dd.window_until(
            lambda: dd.pixel(dd.screenshot(path), X0 + SITE_BUTTON[0], Y0 + SITE_BUTTON[1]) != behind, 30))
        dd.click(X0 + SITE_BUTTON[0], Y0 + SITE_BUTTON[1])
        self.assertEqual(dd.window_until(self.desktop.opened, 30), ["http://www.example.com/pay&server=12"])

    def test_new_windows_from_clicks_open_in_the_default_browser_and_none_from_script(self):
        click, button, script = (self.platform.url("/pay?from=" + name) for name in ("link", "button", "script"))
        page = self.links_page(click=click, button=button, script=script)
        launcher = self.start(os.environ["LC_LAUNCHER_RUNNER"], page)
        self.assertIsNotNone(launcher.wait_line("document " + page), launcher.seen)
        scripted = self.pages.reports.wait_for(lambda r: r.get("opened") == "script", 30)
        self.assertEqual((scripted or {}).get("window"), "null", self.pages.reports.all())
        self.assertTrue(self.shows(BLANK_LINK, TARGET_COLOUR), "the page shows")
        before = visible_windows()

        dd.click(*on_screen(BLANK_LINK))
        self.assertEqual(dd.window_until(self.desktop.opened, 30), [click])
        dd.click(*on_screen(OPEN_BUTTON))
        self.assertTrue(dd.window_until(lambda: len(self.desktop.opened()) == 2, 30), self.desktop.opened())
        # The two clicks came after the script's window.open: it opened nothing.
        self.assertEqual(self.desktop.opened(), [click, button])
        self.assertIsNotNone(launcher.wait_error_line(lambda line: SCRIPTED_LINE in line), launcher.error_lines)
        self.assertEqual(len([line for line in launcher.error_lines if SCRIPTED_LINE in line]), 1)
        self.assertEqual(visible_windows() - before, set(), "no second window")
        self.assertIsNone(launcher.proc.poll())
        self.assertNotIn("closed", launcher.seen + launcher.drain())

    def test_a_new_window_aimed_at_the_game_hands_off_to_the_game_window(self):
        game = self.platform.url("/game/play?server=12&skey=12&uid=7")
        client = self.start(os.environ["LC_CLIENT"], self.links_page(game=game))
        self.assertTrue(self.shows(GAME_LINK, TARGET_COLOUR), "the login page shows")
        visits = len(self.platform.get_json("/game/visits"))
        dd.click(*on_screen(GAME_LINK))
        self.assertTrue(dd.window_until(lambda: self.platform.get_json("/game/visits")[visits:], 60),
                        "the game window asked for the game page")
        self.assertTrue(dd.window_until(lambda: any(r.get("name") == "load" and r.get("page") == "game"
                                                    for r in self.platform.get_json("/reports")), 60))
        self.assertEqual(self.desktop.opened(), [], "the game address went to the game window only")
        self.assertIsNone(client.proc.poll())

    def test_a_login_page_of_frames_shows_when_its_login_frame_completes(self):
        page = self.pages.url(0, "frames_login.html")
        launcher = self.start(os.environ["LC_LAUNCHER_RUNNER"], page)
        frame = self.pages.url(0, "login_frame.html")
        self.assertEqual(launcher.wait_line("document " + frame), "document " + frame, launcher.seen)
        self.assertTrue(self.shows((100, 100), LOGIN_FRAME_COLOUR), "the login frame shows")
        # The held frame keeps the page itself from completing all along.
        self.assertNotIn("document " + page, launcher.seen + launcher.drain())


if __name__ == "__main__":
    unittest.main()
