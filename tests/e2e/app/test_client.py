"""The gameclient program itself on the demo package over the loopback web platform: a
terminate request closes the launcher and ends the run cleanly; a directory without a
package ends quietly with the reason on standard error. (The hand-off to the game window
is tested with the game window.)"""

import os
import signal
import subprocess
import tempfile
import unittest

from lc_testing import desktop_driver as dd

CLIENT = os.environ.get("LC_CLIENT", "")


@dd.needs_display
class Client(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.platform = dd.DemoPlatform()
        cls.dir, cls.port = cls.platform.dir, cls.platform.port

    @classmethod
    def tearDownClass(cls):
        cls.platform.stop()

    def test_a_terminate_request_closes_the_launcher_and_ends_the_run(self):
        client = dd.Program([CLIENT], cwd=self.dir)
        self.addCleanup(client.stop)
        window = dd.window_until(lambda: dd.xdotool_output("search", "--onlyvisible", "--pid",
                                                           client.proc.pid).split())
        self.assertTrue(window, "the launcher never appeared")
        client.proc.send_signal(signal.SIGTERM)
        self.assertEqual(client.proc.wait(timeout=30), 0, "the run ends as after a normal close")

    def test_without_a_package_the_run_ends_quietly_and_says_why(self):
        with tempfile.TemporaryDirectory() as empty:
            run = subprocess.run([CLIENT], cwd=empty, capture_output=True, text=True, timeout=60,
                                 env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        self.assertEqual(run.returncode, 0)
        self.assertIn("config.zip", run.stderr)
        self.assertEqual(run.stdout, "")


if __name__ == "__main__":
    unittest.main()
