"""The game window of the real client on each desktop a player may have (no window
manager and no compositing manager; openbox alone; openbox with xcompmgr; xfwm4 with its
compositing off and on), none of them with a notification area: Alt+D (the tray command
on F9) minimises instead and brings the window back; a notification host that never
answers freezes nothing; the close question's buttons speak the desktop's language; the
page's calls in full screen leave it the whole screen."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "game"))
import game_desktop as gd  # noqa: E402
from game_desktop import dd  # noqa: E402
from private_desktop import PrivateDesktop, SCREEN  # noqa: E402

CLIENT = os.environ.get("LC_CLIENT", "")
TRAY_X, FULL_SCREEN_X, CLOSE_X = -111, -138, -30  # the demo package's buttons, from the right
PAGE_BACKGROUND = (0x1D, 0x27, 0x33)
PAGE_POINT = (800, 600)
NO_AREA = "gameclient: the desktop has no notification area"
TITLE = "神域传说"  # the demo package's title: the close question's caption
# The game page makes the title and Is360Game calls whenever it gets the key K.
GAME_PATH = "/game/play?server=12&skey=12&uid=7&call=JsCallClient|6|青龙区&call=Is360Game&callon=key"


def button(x_from_right):
    return SCREEN[0] + x_from_right + 12, 15


class GameOnADesktop(gd.DemoPlatformTest):
    KIND = None
    GAME_PATH = GAME_PATH

    @classmethod
    def setUpClass(cls):
        cls.desktop = PrivateDesktop(cls.KIND)
        try:
            super().setUpClass()
        except Exception:
            cls.desktop.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.desktop.stop()

    def start(self, env=None):
        client = dd.Program([CLIENT], cwd=self.platform.dir, env=env, capture_stderr=True)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found, "the game window never appeared")
        self.assertEqual(gd.geometry_until(found[0], (0, 0) + SCREEN), (0, 0) + SCREEN)
        self.assertIsNotNone(gd.wait_report(self.platform, "game", "load"))
        return client, found[0]

    def in_sight(self, client):
        return bool(gd.client_windows(client.proc.pid))

    def click_until(self, point, done, what):
        """Clicks at point until done() holds: a window manager may take the first click
        on a window it has just mapped."""
        def attempt():
            dd.click(*point)
            return dd.window_until(done, 2)
        if not dd.window_until(attempt, 30):
            shot = dd.screenshot(os.path.join(self.shots, f"{self.id().split('.')[-1]}-{self.KIND}.png"))
            self.fail(f"{what} (the screen: {shot})")

    def right_click_reaches_the_page(self):
        """A marker: the client has handled every X event sent before a right click once
        the page reports the click the client passes on to it (repeated, as above)."""
        def passed_on():
            return len([r for r in gd.reports(self.platform) if r.get("name") == "clientCallJs"])
        before = passed_on()

        def click():
            dd.xdotool("mousemove", "--sync", *PAGE_POINT, "click", 3)
            return dd.window_until(lambda: passed_on() > before, 2)
        self.assertTrue(dd.window_until(click, 30), "the right click never reached the page")

    def no_area_lines(self, client):
        return [line for line in client.error_lines if line.startswith(NO_AREA)]

    def test_alt_d_without_a_notification_area_minimises_and_brings_the_window_back(self):
        client, window = self.start()
        dd.xdotool("key", "alt+d")
        self.assertIsNotNone(client.wait_error_line(NO_AREA, 20), "the tray command's fallback")
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: not self.in_sight(client), 20), "minimised")
        dd.xdotool("key", "alt+d")
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: self.in_sight(client), 20), "Alt+D brings it back")
        self.right_click_reaches_the_page()
        self.assertTrue(self.in_sight(client))
        if self.desktop.window_manager:  # without one, minimising changes nothing to come back from
            self.assertEqual(len(self.no_area_lines(client)), 1, "the second Alt+D did not minimise it again")

    def test_a_notification_host_that_never_answers_freezes_nothing(self):
        watcher = dd.Program(["/usr/bin/python3", os.path.join(HERE, "..", "game", "sni_watcher.py"), "--silent"])
        self.addCleanup(watcher.stop)
        self.assertIsNotNone(watcher.wait_line("ready"), watcher.seen)
        client, window = self.start()
        self.click_until(button(TRAY_X), lambda: not self.in_sight(client), "the window hides at once")
        self.assertIsNotNone(watcher.wait_line("held"), "the item asks the host to show it")
        # Brought back while the host still holds the registration.
        dd.xdotool("key", "alt+d")
        self.assertTrue(dd.window_until(lambda: self.in_sight(client), 20), "Alt+D brings it back")
        self.right_click_reaches_the_page()
        self.assertTrue(self.in_sight(client))
        self.assertEqual(self.no_area_lines(client), [], "a withdrawn icon has no fallback")
        # Left hidden, the window comes back minimised once the host's time is up.
        self.click_until(button(TRAY_X), lambda: not self.in_sight(client), "hidden again")
        self.assertIsNotNone(watcher.wait_line("held"))
        self.assertIsNotNone(client.wait_error_line(NO_AREA, 30), "the fallback after the bound")
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: "Iconic" in subprocess.run(
                ["xprop", "-id", window, "WM_STATE"], capture_output=True, text=True).stdout, 20), "minimised")
        else:
            self.assertTrue(dd.window_until(lambda: self.in_sight(client), 20), "mapped again")

    def test_the_close_question_speaks_the_desktops_language(self):
        rows = {}
        for locale in ("zh_CN.UTF-8", "en_US.UTF-8"):
            if subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.find(
                    locale.replace("UTF-8", "utf8")) < 0:
                self.skipTest(f"the {locale} locale is not generated (scripts/setup.sh does it as root)")
            client, window = self.start(env={"LANG": locale, "LC_ALL": locale, "LANGUAGE": ""})
            self.click_until(button(CLOSE_X), lambda: gd.question(client.proc.pid, TITLE, 0.1), "the close button asks")
            box = gd.question(client.proc.pid, TITLE)
            x, y, w, h = box[1]
            dd.window_until(lambda: len(set(dd.region_pixels(x, y + h - 30, w, 30))) > 2, 20)
            rows[locale] = dd.region_pixels(x, y + h - 40, w, 40)
            shot = dd.screenshot(os.path.join(self.shots, f"close-question-{locale.split('.')[0]}-{self.KIND}.png"))
            self.assertTrue(shot)
            dd.xdotool("key", "Escape")
            self.assertTrue(dd.window_until(lambda: gd.question(client.proc.pid, TITLE, 0.1) is None, 20))
            self.assertIsNone(client.proc.poll(), "Escape answers Cancel")
            client.stop()
        self.assertNotEqual(rows["zh_CN.UTF-8"], rows["en_US.UTF-8"], "the buttons' labels follow the locale")

    def test_the_pages_calls_in_full_screen_leave_it_the_whole_screen(self):
        client, window = self.start()
        # The page's own margin along the top of the screen, where the top strip was.
        page_along_the_top = lambda: set(dd.region_pixels(0, 0, SCREEN[0], 10)) == {PAGE_BACKGROUND}  # noqa: E731
        self.click_until(button(FULL_SCREEN_X), page_along_the_top, "full screen: the page covers the top strip")

        def page_calls():  # K, again if the keyboard had not reached the page yet
            dd.xdotool("mousemove", "--sync", *PAGE_POINT, "click", 1, "key", "k")
            return gd.wait_report(self.platform, "game", "call:Is360Game", 2)
        self.assertTrue(dd.window_until(page_calls, 30), "the page never got the key")
        self.right_click_reaches_the_page()
        self.assertTrue(page_along_the_top(), "the page still covers the top strip")
        dd.xdotool("key", "F11")
        self.assertTrue(dd.window_until(lambda: not page_along_the_top(), 20), "the chrome is back")


for _kind in PrivateDesktop.KINDS:
    _name = "Game_" + _kind.replace("+", "_with_")
    globals()[_name] = type(_name, (GameOnADesktop,), {"KIND": _kind})
del GameOnADesktop  # only its desktops' classes run

if __name__ == "__main__":
    unittest.main()
