"""Windows centred on the work area in the real client, under openbox with a panel along
the top or the left edge, where the work area does not start at the screen's corner:
the GM chat window where it first shows, and the game window's first restore, both at
the work area's origin plus half of what is left over."""

import os
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
GAME_PATH = gd.DemoPlatformTest.GAME_PATH
# The demo package: the minimum game window, the GM chat window, the restore button and
# the right end of the GM chat button (it grows leftwards with the GM's name), counted
# from the game window's right edge.
MIN_SIZE = (1024, 640)
CHAT_SIZE = (438, 413)
RESTORE_X, CHAT_BUTTON_X = -57, -480 + 72 - 8


def centred_on(work, size):
    x, y, w, h = work
    return (x + (w - size[0]) // 2, y + (h - size[1]) // 2) + size


@dd.needs_display
class CentredOnTheWorkArea(unittest.TestCase):
    def test_the_chat_window_and_the_first_restore_take_the_work_areas_origin(self):
        for edge in ("top", "left"):
            with self.subTest(panel=edge):
                self.check_under_a_panel(edge)

    def check_under_a_panel(self, edge):
        desktop = gd.WindowManagerWithPanel(edge)
        platform = client = None
        try:
            work = desktop.work_area
            self.assertNotEqual(work[:2], (0, 0), "the panel moves the work area's origin")
            platform = dd.DemoPlatform(first_path=GAME_PATH)
            client = dd.Program([CLIENT], cwd=platform.dir)
            found = gd.game_window(client.proc.pid)
            self.assertIsNotNone(found)
            window = found[0]
            self.assertEqual(gd.geometry_until(window, work), work, "maximised: the work area")
            self.assertIsNotNone(gd.wait_report(platform, "chat", "call:getGsName"), "the chat button shows")

            right = work[0] + work[2]
            dd.click(right + CHAT_BUTTON_X, work[1] + 15)
            chat = dd.window_until(lambda: [w for w, g in gd.client_windows(client.proc.pid) if g[2:] == CHAT_SIZE],
                                   20)
            self.assertTrue(chat, "the chat button opened the chat window")
            wanted = centred_on(work, CHAT_SIZE)
            self.assertEqual(gd.geometry_until(chat[0], wanted), wanted, "the chat window")

            dd.click(right + RESTORE_X + 12, work[1] + 15)
            wanted = centred_on(work, MIN_SIZE)
            self.assertEqual(gd.geometry_until(window, wanted), wanted, "the first restore")
        finally:
            if client:
                client.stop()
            if platform:
                platform.stop()
            desktop.stop()


if __name__ == "__main__":
    unittest.main()
