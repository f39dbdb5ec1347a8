"""Clearing the browser cache from the game window of the real client: a script the game
page may keep for an hour is served from the cache when the page loads again, fetched
anew from the loopback platform after the clear-cache button's question is answered OK,
and the login cookie is still sent with it, and with the game page of the next run."""

import os
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
SCREEN = (1600, 900)
GAME_PATH = "/game/play?server=12&skey=12&uid=7&login=player7"
PLAIN_PATH = "/game/play?server=12&skey=12&uid=7"  # sets no cookie
RELOAD_X, CLEAR_CACHE_X = -165, -192  # the demo package's buttons


def fetches(platform):
    return platform.get_json("/static/fetches")


def on_disk(text):
    """Whether a file of the engine's disk cache holds text (a record names its address)."""
    for folder, _, names in os.walk(dd.browser_cache_dir()):
        for name in names:
            try:
                with open(os.path.join(folder, name), "rb") as record:
                    if text in record.read():
                        return True
            except OSError:
                pass
    return False


def loads(platform):
    return [r for r in gd.reports(platform) if r.get("page") == "game" and r.get("name") == "load"]


@dd.needs_display
class ClearCache(unittest.TestCase):
    def test_the_cache_empties_and_the_login_stays(self):
        platform = dd.DemoPlatform(first_path=GAME_PATH)
        self.addCleanup(platform.stop)
        client = dd.Program([CLIENT], cwd=platform.dir)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found)
        gd.geometry_until(found[0], (0, 0) + SCREEN)
        self.assertTrue(dd.window_until(lambda: len(loads(platform)) == 1, 60), "the game page loaded")
        self.assertEqual(len(fetches(platform)), 1)

        dd.click(SCREEN[0] + RELOAD_X + 12, 15)
        self.assertTrue(dd.window_until(lambda: len(loads(platform)) == 2, 60), "loaded again")
        self.assertEqual(len(fetches(platform)), 1, "the script came from the cache")

        # The engine writes its disk cache in the background; a record still being written
        # when the cache is emptied would land afterwards and be served again.
        self.assertTrue(dd.window_until(lambda: on_disk(b"/static/cached.js"), 30), "the script stored on disk")
        dd.click(SCREEN[0] + CLEAR_CACHE_X + 12, 15)
        box = gd.question(client.proc.pid, "清除缓存")
        self.assertTrue(box, "the clear-cache question")
        gd.answer_ok(box[1])
        self.assertTrue(dd.window_until(lambda: not [w for w, g in gd.client_windows(client.proc.pid)
                                                     if g[2] < 800], 20))
        # The engine empties its caches in the background: the page is loaded again until
        # the script is fetched anew, a few times at most. Without a clear it never is
        # (an hour's freshness), so this still fails when clearing does nothing.
        for load in range(3, 8):
            dd.click(SCREEN[0] + RELOAD_X + 12, 15)
            self.assertTrue(dd.window_until(lambda: len(loads(platform)) == load, 60), f"load {load}")
            if len(fetches(platform)) > 1:
                break
        seen = fetches(platform)
        self.assertEqual(len(seen), 2, "fetched anew after the cache was cleared")
        self.assertIn("lc_login=player7", seen[1]["cookie"], "the login cookie is kept")

        client.stop()
        before = len(platform.get_json("/game/visits"))
        plain = os.path.join(platform.dir, "plain")
        os.mkdir(plain)
        dd.make_demo_package(os.path.join(plain, "config.zip"), platform.port, platform.url(PLAIN_PATH))
        again = dd.Program([CLIENT], cwd=plain)
        self.addCleanup(again.stop)
        visits = dd.window_until(lambda: platform.get_json("/game/visits")[before:], 60)
        self.assertTrue(visits, "the next run's game page")
        self.assertIn("lc_login=player7", visits[0]["cookie"], "the login outlived the clear and the run")


if __name__ == "__main__":
    unittest.main()
