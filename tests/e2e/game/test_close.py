"""The game window's close question in the real client on the demo package: the close
button asks under the configured title and Cancel leaves the game running; OK ends the
run, and only where the launcher ran does a new instance of the client (the same
program, no argument, the same directory) start in its place, showing the launcher: a
package that opens the game at once would only reopen the game. The window manager's
close request (Alt+F4 under openbox) asks under the program's own name. SIGTERM, SIGINT
and SIGHUP while a question is open end the question and the run."""

import os
import signal
import unittest
import urllib.request

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
SCREEN = (1600, 900)
CLOSE_X, CLEAR_CACHE_X = -30, -192  # the demo package's buttons, from the right
TITLE = "神域传说"


def click_button(x_from_right):
    dd.click(SCREEN[0] + x_from_right + 12, 15)


@dd.needs_display
class CloseQuestion(gd.DemoPlatformTest):
    def start(self, platform=None, args=()):
        """The client and its largest window (the game's, unless the launcher runs first)."""
        platform = platform or self.platform
        client = dd.Program([CLIENT, *args], cwd=platform.dir)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found)
        return client, found[0]

    def new_instances(self, client):
        """The instances started in this one's place, stopped when the test ends."""
        started = gd.other_instances(CLIENT, client.proc.pid)
        for pid in started:
            self.addCleanup(lambda p=pid: os.kill(p, signal.SIGTERM) if os.path.exists(f"/proc/{p}") else None)
        return started

    def test_cancel_leaves_the_game_and_ok_ends_a_game_opened_at_once_for_good(self):
        client, window = self.start()
        self.assertEqual(gd.geometry_until(window, (0, 0) + SCREEN), (0, 0) + SCREEN)
        click_button(CLOSE_X)
        box = gd.question(client.proc.pid, TITLE)
        self.assertIsNotNone(box, "the close button asks under the configured title")
        dd.xdotool("key", "Return")  # Cancel is the default
        self.assertTrue(dd.window_until(lambda: gd.question(client.proc.pid, TITLE, 0.1) is None, 20))
        self.assertIsNone(client.proc.poll(), "Cancel leaves the game running")

        click_button(CLOSE_X)
        box = gd.question(client.proc.pid, TITLE)
        self.assertIsNotNone(box)
        gd.answer_ok(box[1])
        self.assertEqual(client.proc.wait(timeout=30), 0, "OK ends the run")
        # A new instance is started before this one ends: none is there now, none comes.
        self.assertEqual(self.new_instances(client), [], "nothing reopens the game")

    def test_after_the_launcher_ok_starts_a_new_instance_that_shows_the_launcher(self):
        platform = dd.DemoPlatform()  # its package runs the launcher first
        self.addCleanup(platform.stop)
        # The login page picks server 12 by itself once loaded, as a click would.
        client, _ = self.start(platform, [platform.url("/login?go=12")])
        self.assertIsNotNone(gd.wait_report(platform, "game", "load"), "the game page loaded")
        self.assertTrue(dd.window_until(lambda: [w for w, g in gd.client_windows(client.proc.pid)
                                                 if g == (0, 0) + SCREEN], 30), "the game window shows")
        urllib.request.urlopen(platform.url("/reports/clear"), timeout=10).close()
        click_button(CLOSE_X)
        box = gd.question(client.proc.pid, TITLE + " [双线12服]")  # the title with the server's name
        self.assertIsNotNone(box)
        gd.answer_ok(box[1])
        self.assertEqual(client.proc.wait(timeout=30), 0, "OK ends this instance")
        started = self.new_instances(client)
        self.assertEqual(len(started), 1, "a new instance of the client started")
        pid = started[0]
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            argv = f.read().split(b"\0")[:-1]
        self.assertEqual(len(argv), 1, f"no argument: {argv}")
        self.assertEqual(os.readlink(f"/proc/{pid}/cwd"), os.path.realpath(platform.dir), "the same directory")
        self.assertIsNotNone(gd.wait_report(platform, "login", "load"), "and it shows the launcher's login page")

    def test_the_window_managers_close_request_asks_under_the_programs_name(self):
        desktop = gd.WindowManagerWithPanel()
        self.addCleanup(desktop.stop)
        client, window = self.start()
        gd.geometry_until(window, desktop.work_area)
        dd.click(800, 400)  # the window has the focus
        dd.xdotool("key", "alt+F4")
        box = gd.question(client.proc.pid, os.path.basename(CLIENT))
        self.assertIsNotNone(box, "the question under the program's name")
        dd.xdotool("key", "Return")
        self.assertTrue(dd.window_until(lambda: gd.question(client.proc.pid, os.path.basename(CLIENT), 0.1) is None,
                                        20))
        self.assertIsNone(client.proc.poll(), "Cancel leaves the game running")

    def test_a_signal_ends_the_open_question_and_the_run(self):
        cases = (
            ("SIGTERM", signal.SIGTERM, CLOSE_X, TITLE),
            ("SIGINT", signal.SIGINT, CLOSE_X, TITLE),
            ("SIGHUP", signal.SIGHUP, CLEAR_CACHE_X, "清除缓存"),  # any question, not only the close one
        )
        for name, number, button, caption in cases:
            with self.subTest(name):
                client, window = self.start()
                gd.geometry_until(window, (0, 0) + SCREEN)
                click_button(button)
                self.assertIsNotNone(gd.question(client.proc.pid, caption), "the question is open")
                client.proc.send_signal(number)
                self.assertEqual(client.proc.wait(timeout=30), 0, "the run ends as after a normal close")
                self.assertEqual(self.new_instances(client), [], "the question was not answered OK")


if __name__ == "__main__":
    unittest.main()
