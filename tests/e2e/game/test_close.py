"""The game window's close question in the real client on the demo package: the close
button asks under the configured title and Cancel leaves the game running; OK starts a
new instance of the client (the same program, no argument, the same directory) and
ends this one; the window manager's close request (Alt+F4 under openbox) asks under the
program's own name."""

import os
import signal
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
SCREEN = (1600, 900)
CLOSE_X = -30  # the demo package's close button


@dd.needs_display
class CloseQuestion(gd.DemoPlatformTest):
    def start(self):
        client = dd.Program([CLIENT], cwd=self.platform.dir)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found)
        return client, found[0]

    def test_cancel_leaves_the_game_and_ok_starts_a_new_instance_and_ends_this_one(self):
        client, window = self.start()
        self.assertEqual(gd.geometry_until(window, (0, 0) + SCREEN), (0, 0) + SCREEN)
        dd.click(SCREEN[0] + CLOSE_X + 12, 15)
        box = gd.question(client.proc.pid, "神域传说")
        self.assertIsNotNone(box, "the close button asks under the configured title")
        dd.xdotool("key", "Return")  # Cancel is the default
        self.assertTrue(dd.window_until(lambda: gd.question(client.proc.pid, "神域传说", 0.1) is None, 20))
        self.assertIsNone(client.proc.poll(), "Cancel leaves the game running")

        dd.click(SCREEN[0] + CLOSE_X + 12, 15)
        box = gd.question(client.proc.pid, "神域传说")
        self.assertIsNotNone(box)
        gd.answer_ok(box[1])
        self.assertEqual(client.proc.wait(timeout=30), 0, "OK ends this instance")
        started = dd.window_until(lambda: gd.other_instances(CLIENT, client.proc.pid), 30)
        self.assertTrue(started, "a new instance of the client started")
        for pid in started:
            self.addCleanup(lambda p=pid: os.kill(p, signal.SIGTERM) if os.path.exists(f"/proc/{p}") else None)
        pid = started[0]
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            argv = f.read().split(b"\0")[:-1]
        self.assertEqual(len(argv), 1, f"no argument: {argv}")
        self.assertEqual(os.readlink(f"/proc/{pid}/cwd"), os.path.realpath(self.platform.dir), "the same directory")
        self.assertTrue(gd.game_window(pid), "and it opens its game window")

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


if __name__ == "__main__":
    unittest.main()
