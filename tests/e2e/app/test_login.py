"""The login kept between runs of the real client: a cookie the loopback platform sets
with the game page of one run is sent with the game page of the next run (started on a
package whose page sets no cookie, its web cache emptied between the runs) and of a second
instance started while that one runs; both instances end cleanly on the shared data."""

import os
import shutil
import signal
import tempfile
import unittest

from lc_testing import desktop_driver as dd

CLIENT = os.environ.get("LC_CLIENT", "")
LOGIN_PATH = "/game/play?server=12&skey=12&uid=7&login=player7"
PLAIN_PATH = "/game/play?server=12&skey=12&uid=7"


@dd.needs_display
class LoginKept(unittest.TestCase):
    def setUp(self):
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        self.cache = os.path.join(home.name, "cache")
        self.env = {"XDG_DATA_HOME": os.path.join(home.name, "data"), "XDG_CACHE_HOME": self.cache}
        self.platform = dd.DemoPlatform(first_path=LOGIN_PATH)
        self.addCleanup(self.platform.stop)
        self.plain_dir = os.path.join(self.platform.dir, "plain")
        os.mkdir(self.plain_dir)
        dd.make_demo_package(os.path.join(self.plain_dir, "config.zip"), self.platform.port,
                             self.platform.url(PLAIN_PATH))

    def start(self, cwd):
        """Starts a client; returns it and the Cookie header of the game page it asks for."""
        before = len(self.platform.get_json("/game/visits"))
        client = dd.Program([CLIENT], cwd=cwd, env=self.env)
        self.addCleanup(client.stop)
        visits = dd.window_until(lambda: self.platform.get_json("/game/visits")[before:], 60)
        self.assertTrue(visits, "the game page was asked for")
        return client, visits[0]["cookie"]

    def end(self, client):
        client.proc.send_signal(signal.SIGTERM)
        self.assertEqual(client.proc.wait(timeout=30), 0, "the run ends cleanly")

    def test_the_login_cookie_survives_a_restart_and_reaches_a_second_instance(self):
        first, cookie = self.start(self.platform.dir)
        self.assertNotIn("lc_login", cookie, "no login before the first run")
        self.assertTrue(dd.window_until(lambda: any(r.get("name") == "load" and r.get("page") == "game"
                                                    for r in self.platform.get_json("/reports")), 60))
        self.end(first)
        self.assertTrue(os.listdir(os.path.join(self.env["XDG_DATA_HOME"], "gameclient")), "data kept on disk")
        shutil.rmtree(self.cache, ignore_errors=True)  # the login does not live in the cache

        again, cookie = self.start(self.plain_dir)
        self.assertIn("lc_login=player7", cookie, "the login came back after a restart")
        second, cookie = self.start(self.plain_dir)
        self.assertIn("lc_login=player7", cookie, "a second instance shares the login")
        self.end(second)
        self.end(again)


if __name__ == "__main__":
    unittest.main()
