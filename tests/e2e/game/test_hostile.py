"""The real client against a hostile web platform: replies nested thousands of levels
deep, far larger than any reply, endless, or redirected to another scheme. Each request
fails like a refused one: the game window opens on its page without the names, keeps
running and ends cleanly when asked."""

import os
import signal
import tempfile
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
SCREEN = (1600, 900)
GAME_PATH = gd.DemoPlatformTest.GAME_PATH


@dd.needs_display
class HostilePlatform(gd.DemoPlatformTest):
    TEST_ROUTES = True

    def test_each_hostile_reply_is_a_failed_request_and_the_game_goes_on(self):
        ftp = f"ftp://127.0.0.1:{self.platform.port}/x".encode().hex()
        cases = {
            "deep": "/test/deep/5000/",
            "big": "/test/big/5000000/",
            "endless": "/test/endless/",
            "redirect to ftp": f"/test/redirect/{ftp}/",
        }
        for what, route in cases.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as work:
                package = os.path.join(work, "config.zip")
                dd.make_demo_package(package, self.platform.port, self.platform.url(GAME_PATH))
                gd.set_ini_value(package, "urlplatform", self.platform.url(route))
                client = dd.Program([CLIENT], cwd=work)
                try:
                    found = gd.game_window(client.proc.pid)
                    self.assertIsNotNone(found, "the game window opens")
                    self.assertEqual(gd.geometry_until(found[0], (0, 0) + SCREEN), (0, 0) + SCREEN)
                    shot = dd.window_until(lambda: self._page_shown(what), 60)
                    self.assertTrue(shot, "the game page shows")
                    server_part = gd.region(shot, 215, 5, 140, 20)
                    self.assertEqual(gd.count(server_part, gd.TITLE_COLOUR, 60), 0, "no server name was taken")
                    self.assertIsNone(client.proc.poll(), "the client runs on")
                    client.proc.send_signal(signal.SIGTERM)
                    self.assertEqual(client.proc.wait(timeout=30), 0, "and ends cleanly")
                finally:
                    client.stop()

    def _page_shown(self, what):
        shot = dd.screenshot(os.path.join(self.shots, f"hostile-{what.replace(' ', '-')}.png"))
        return shot if gd.near(dd.pixel(shot, 800, 500), (0x1D, 0x27, 0x33), 6) else None


if __name__ == "__main__":
    unittest.main()
