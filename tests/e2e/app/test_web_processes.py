"""Web processes after the hand-off: the launcher's has ended before the game's view
started, and the GM chat window's view shares the game's, so one web process remains,
also when the chat page comes from another site than the game page. Checked on the
process tree from /proc, sampled from the game page's request on, and after a marker
(the game page loaded and the chat page's getGsName call arrived) that proves both of
their views exist."""

import os
import threading
import time
import unittest

from lc_testing import desktop_driver as dd
from lc_testing.proc_tree import web_process_children

CLIENT = os.environ.get("LC_CLIENT", "")


@dd.needs_display
class OneWebProcess(unittest.TestCase):
    def test_after_the_hand_off_the_game_and_its_chat_share_one_web_process(self):
        platform = dd.DemoPlatform()
        self.addCleanup(platform.stop)
        # The login page picks server 12 by itself once loaded, as a click would.
        self.check_one_web_process(platform, platform.url("/login?go=12&run=processes"))

    def test_a_chat_page_of_another_site_shares_it_too(self):
        platform = dd.DemoPlatform()
        self.addCleanup(platform.stop)
        # The chat page's address names 127.0.0.1; the package opens the game page on
        # localhost, another site, without the launcher.
        game = f"http://localhost:{platform.port}/game/play?server=12&skey=12&uid=7&run=processes"
        dd.make_demo_package(platform.package, platform.port, game)
        self.check_one_web_process(platform, None)

    def check_one_web_process(self, platform, login_url):
        client = dd.Program([CLIENT] + ([login_url] if login_url else []), cwd=platform.dir)
        self.addCleanup(client.stop)

        # The most web processes seen at once from the hand-off on, sampled meanwhile.
        handed_off = threading.Event()
        most = [0]
        stop = threading.Event()

        def sample():
            while not stop.is_set():
                if handed_off.is_set():
                    most[0] = max(most[0], len(web_process_children(client.proc.pid)))
                time.sleep(0.005)

        sampler = threading.Thread(target=sample, daemon=True)
        sampler.start()
        self.addCleanup(stop.set)

        def reports(page, name):
            return [r for r in platform.get_json("/reports") if r.get("page") == page and r.get("name") == name]

        if login_url:
            self.assertTrue(dd.window_until(lambda: reports("login", "load"), 60), "the launcher's page loaded")
        # The hand-off: the launcher's page sent the browser to the game address.
        self.assertTrue(dd.window_until(lambda: [v for v in platform.get_json("/game/visits")], 60),
                        "the game page was asked for")
        handed_off.set()
        self.assertTrue(dd.window_until(lambda: [r for r in reports("game", "load") if "run=processes" in r["url"]],
                                        60), "the game page loaded")
        self.assertTrue(dd.window_until(lambda: reports("chat", "call:getGsName"), 60),
                        "the GM chat page reached the client through window.external")
        stop.set()
        sampler.join()
        self.assertEqual(len(web_process_children(client.proc.pid)), 1, "the game's, shared with its chat")
        self.assertLessEqual(most[0], 1, "the launcher's web process ended before the game's started")
        self.assertIsNone(client.proc.poll())


if __name__ == "__main__":
    unittest.main()
