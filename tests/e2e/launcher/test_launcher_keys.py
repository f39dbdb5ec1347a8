"""Keys in the launcher on the real desktop, on the demo package with a loopback login page
that reports every key it gets: typed text, capitals and symbols arrive whole; Ctrl+A and
Ctrl+V of a clipboard text replace the field's value; Enter and Escape reach the page and
leave both windows open; F5 aimed at the translucent window reaches nothing.""" 

import os
import subprocess
import unittest

from lc_testing import desktop_driver as dd
from lc_testing.loopback_pages import LoopbackPages

HERE = os.path.dirname(os.path.abspath(__file__))

BROWSER = (60, 100)   # the demo package's login browser's top-left in the picture
FIELD = (40, 35)      # a point in the page's text field
BODY = (400, 490)     # an opaque point of the picture with nothing over it
PAGE_COLOUR = (42, 59, 76)


def start_launcher(test, pages):
    url = pages.url(0, "launcher_keys.html")
    launcher = dd.Program([os.environ["LC_LAUNCHER_RUNNER"], url], cwd=test.platform.dir)
    test.addCleanup(launcher.stop)
    ready = launcher.wait_line("ready")
    test.assertIsNotNone(ready, launcher.seen)
    test.assertIsNotNone(launcher.wait_line("document " + url, 60), launcher.seen)
    x, y = (int(v) for v in ready.split()[1:3])
    return launcher, x, y


class KeyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.platform = dd.DemoPlatform()
        cls.pages = LoopbackPages(os.path.join(HERE, "..", "pages"), port_count=1).start()

    @classmethod
    def tearDownClass(cls):
        cls.pages.stop()
        cls.platform.stop()

    def setUp(self):
        self.launcher, self.x0, self.y0 = start_launcher(self, self.pages)
        # The page is shown (and so takes the pointer) once its colour is on the screen.
        spot = (self.x0 + BROWSER[0] + 500, self.y0 + BROWSER[1] + 300)
        self.assertTrue(dd.window_until(
            lambda: dd.pixel(dd.screenshot(os.path.join(self.platform.dir, "shown.png")), *spot) == PAGE_COLOUR, 30))
        self.seen = len(self.pages.reports.all())
        self.lines_seen = len(self.launcher.seen + self.launcher.drain())

    def click_field(self):
        dd.click(self.x0 + BROWSER[0] + FIELD[0], self.y0 + BROWSER[1] + FIELD[1])

    def key_report(self, key):
        """The first report of `key` reaching the page since the test began."""
        return self.pages.reports.wait_for(
            lambda r: r.get("who") == "keys" and r.get("key") == key and self.is_new(r), 20)

    def is_new(self, report):
        return report in self.pages.reports.all()[self.seen:]

    def keys_reported(self):
        return [r["key"] for r in self.pages.reports.all()[self.seen:] if r.get("who") == "keys"]


@dd.needs_display
class PageKeys(KeyTest):
    def test_typed_capitals_and_symbols_arrive_whole(self):
        self.click_field()
        dd.xdotool("type", "--delay", "30", "Ab@1x")
        dd.xdotool("key", "Return")
        enter = self.key_report("Enter")
        self.assertIsNotNone(enter, self.keys_reported())
        self.assertEqual(enter["value"], "Ab@1x")
        for key in ("Shift", "A", "@"):
            self.assertIn(key, self.keys_reported())

    def test_ctrl_a_then_ctrl_v_replaces_the_value_with_the_clipboard_text(self):
        owner = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "clipboard_owner.py"), "Pass9-剪贴"],
                                 stdout=subprocess.PIPE, text=True)
        self.addCleanup(owner.stdout.close)
        self.addCleanup(owner.wait, 10)
        self.addCleanup(owner.terminate)
        self.assertEqual(owner.stdout.readline().strip(), "owned")
        self.click_field()
        dd.xdotool("type", "old")
        dd.xdotool("key", "ctrl+a", "ctrl+v", "Return")
        enter = self.key_report("Enter")
        self.assertIsNotNone(enter, self.keys_reported())
        self.assertEqual(enter["value"], "Pass9-剪贴")

    def test_enter_and_escape_reach_the_page_and_close_nothing(self):
        self.click_field()
        dd.xdotool("key", "Return", "Escape", "z")
        # The marker: the key typed after them has been handled too.
        self.assertIsNotNone(self.key_report("z"), self.keys_reported())
        self.assertEqual(self.keys_reported()[-3:], ["Enter", "Escape", "z"])
        self.assertNotIn("closed", self.launcher.seen + self.launcher.drain())
        self.assertIsNone(self.launcher.proc.poll())
        shot = dd.screenshot(os.path.join(self.platform.dir, "after-keys.png"))
        self.assertEqual(dd.pixel(shot, self.x0 + BROWSER[0] + 500, self.y0 + BROWSER[1] + 300), PAGE_COLOUR)
        self.assertNotEqual(dd.pixel(shot, self.x0 + BODY[0], self.y0 + BODY[1]), (0, 200, 0))


def pair_windows(pid, size):
    """The X windows of the pair (back, front): the process's top-level windows of the
    picture's size, in stacking order, bottom first."""
    ours = set(subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True,
                              text=True).stdout.split())
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    stacked = [line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x")]
    # xwininfo lists the top of the stack first.
    found = [w for w in reversed(stacked) if str(int(w, 16)) in ours and dd.geometry(str(int(w, 16)))[2:] == size]
    return [str(int(w, 16)) for w in found]


@dd.needs_display
class BackWindowKeys(KeyTest):
    def test_f5_aimed_at_the_translucent_window_reaches_nothing(self):
        windows = pair_windows(self.launcher.proc.pid, (820, 520))
        self.assertEqual(len(windows), 2, windows)
        back, front = windows
        # The keyboard goes to the back window, as a click on its picture gives it on a
        # desktop (done here without a window manager).
        dd.xdotool("windowfocus", "--sync", back)
        dd.xdotool("key", "F5")
        # The marker: with the keyboard back in the page, a key typed there arrives.
        dd.xdotool("windowfocus", "--sync", front)
        self.click_field()
        dd.xdotool("key", "z")
        self.assertIsNotNone(self.key_report("z"), self.keys_reported())
        self.assertEqual(self.keys_reported(), ["z"])
        self.launcher.drain()
        lines = self.launcher.seen[self.lines_seen:]
        self.assertFalse([line for line in lines if line.startswith("document")], "the page was not loaded again")


if __name__ == "__main__":
    unittest.main()
