"""Web processes after the hand-off: the launcher's has ended before the game's view
started, so only the game window's and its GM chat window's remain. Checked on the
process tree from /proc, sampled from the game page's request on, and after a marker
(the game page loaded and the chat page's getGsName call arrived) that proves both of
their views exist."""

import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "support"))
import desktop_driver as dd  # noqa: E402
from process_tree import web_processes  # noqa: E402

CLIENT = os.environ.get("LC_CLIENT", "")


@dd.needs_display
class OneWebProcess(unittest.TestCase):
    def test_after_the_hand_off_only_the_game_and_its_chat_have_web_processes(self):
        platform = dd.DemoPlatform()
        self.addCleanup(platform.stop)
        # The login page picks server 12 by itself once loaded, as a click would.
        client = dd.Program([CLIENT, platform.url("/login?go=12&run=processes")], cwd=platform.dir)
        self.addCleanup(client.stop)

        # The most web processes seen at once from the hand-off on, sampled meanwhile.
        handed_off = threading.Event()
        most = [0]
        stop = threading.Event()

        def sample():
            while not stop.is_set():
                if handed_off.is_set():
                    most[0] = max(most[0], len(web_processes(client.proc.pid)))
                time.sleep(0.005)

        sampler = threading.Thread(target=sample, daemon=True)
        sampler.start()
        self.addCleanup(stop.set)

        def reports(page, name):
            return [r for r in platform.get_json("/reports") if r.get("page") == page and r.get("name") == name]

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
        self.assertEqual(len(web_processes(client.proc.pid)), 2, "the game's and its chat's")
        self.assertLessEqual(most[0], 2, "the launcher's web process ended before the game's started")
        self.assertIsNone(client.proc.poll())


if __name__ == "__main__":
    unittest.main()
