"""Right clicks and the GM chat window of the real client on the demo package over the
loopback web platform: a right click in a cross-origin game frame under maxheader reaches
the frame's clientCallJs at page coordinates and the page never sees the right button;
the chat page's new message blinks the chat button; the button opens the chat window in
front of the game window with the game master's name; its header drags it and its close
button hides it."""

import os
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
SCREEN = (1600, 900)  # scripts/with-display.sh
STRIP = 30            # the demo package's top strip
GM_NAME = "客服小美"
CHAT_SIZE = (438, 413)
FRAME_GOLD = (139, 111, 47)
CHAT_RED = (82, 7, 11)
# The chat button: gamebutton x -480 with a 72-wide picture, at y 5, 20 high; widened to
# the left for the name, its right edge stays 408 from the window's right.
CHAT_BUTTON_RIGHT = SCREEN[0] - 480 + 72
# The chat window's close button: the first gamebutton (close, x -30, y 5, 24 x 20).
CHAT_CLOSE = (434 - 30 - 2 + 12, 2 + 5 + 10)


def differing_box(a, b, box):
    """The bounding box (x0, y0, x1, y1) of the pixels of `box` that differ between two
    screenshots, or None."""
    x, y, w, h = box
    pa, pb = gd.region(a, x, y, w, h), gd.region(b, x, y, w, h)
    found = [(i % w + x, i // w + y) for i, (p, q) in enumerate(zip(pa, pb)) if p != q]
    if not found:
        return None
    xs, ys = [p[0] for p in found], [p[1] for p in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


@dd.needs_display
class RightClickInAFrame(unittest.TestCase):
    def test_the_frame_gets_the_click_at_page_coordinates_and_never_the_right_button(self):
        platform = dd.DemoPlatform(first_path="/framed?server=12&skey=12&uid=7")
        self.addCleanup(platform.stop)
        client = dd.Program([CLIENT], cwd=platform.dir)
        self.addCleanup(client.stop)
        self.assertIsNotNone(gd.game_window(client.proc.pid), "the game window never appeared")
        self.assertIsNotNone(gd.wait_report(platform, "frame", "load"), "the game frame never loaded")
        rect = gd.wait_report(platform, "framed-top", "frame-rect")
        self.assertIsNotNone(rect)
        fx, fy = (int(v) for v in rect["args"])
        # Maximised: the page area starts at the window's left, under the top strip.
        px, py = fx + 100, fy + 50
        dd.settle(1.0)
        dd.xdotool("mousemove", "--sync", px, STRIP + py, "click", 3)
        dd.xdotool("mousemove", "--sync", px + 20, STRIP + py + 10, "keydown", "shift", "click", 3, "keyup", "shift")

        def calls():
            found = sorted((r for r in gd.reports(platform) if r.get("name") == "clientCallJs"), key=lambda r: r["seq"])
            return [r["args"] for r in found]
        got = dd.window_until(lambda: len(calls()) >= 4 and calls(), 30)
        self.assertEqual(got, [["2", str(px), str(py), "0"], ["3", str(px), str(py), "0"],
                               ["2", str(px + 20), str(py + 10), "1"], ["3", str(px + 20), str(py + 10), "1"]])
        pages = {r.get("page") for r in gd.reports(platform) if r.get("name") == "clientCallJs"}
        self.assertEqual(pages, {"frame"}, "called in the frame under maxheader only")
        ready = [r for r in gd.reports(platform) if r.get("name") == "isReady"]
        self.assertEqual(len(ready), 4)
        own = [r for r in gd.reports(platform) if r.get("name") in ("page-rightdown", "page-contextmenu")]
        self.assertEqual(own, [], "the page never sees the right button nor opens its menu")
        shot = dd.screenshot(os.path.join(gd.shot_dir(platform.dir), "right-click-frame.png"))
        self.assertTrue(os.path.exists(shot))


@dd.needs_display
class GmChat(unittest.TestCase):
    def setUp(self):
        self.platform = dd.DemoPlatform(first_path="/game/play?server=12&skey=12&uid=7",
                                        extra_args=["--chat-query", "newmsg=1500"])
        self.addCleanup(self.platform.stop)
        self.shots = gd.shot_dir(self.platform.dir)
        self.client = dd.Program([CLIENT], cwd=self.platform.dir)
        self.addCleanup(self.client.stop)
        found = gd.game_window(self.client.proc.pid)
        self.assertIsNotNone(found, "the game window never appeared")
        self.game = found[0]

    def chat_window(self):
        windows = gd.client_windows(self.client.proc.pid)
        return next(((w, g) for w, g in windows if (g[2], g[3]) == CHAT_SIZE), None)

    def test_a_new_message_blinks_the_button_which_opens_the_chat_window(self):
        self.assertIsNotNone(gd.wait_report(self.platform, "chat", "call:getGsName"), "the chat page never named its GM")
        self.assertIsNotNone(gd.wait_report(self.platform, "chat", "call:getNewMsg"), "no new message")
        self.assertIsNone(self.chat_window(), "the chat window stays hidden")
        # Two screenshots in different blink phases differ in the chat button only. Shots
        # are taken back to back and each is compared with all before it: on a busy machine
        # one shot can take a whole blink period, so neighbours may share a phase.
        strip = (0, 0, SCREEN[0], STRIP)
        box = None
        shots = []
        for attempt in range(12):
            b = dd.screenshot(os.path.join(self.shots, f"chat-blink-{attempt}.png"))
            for a in shots:
                box = differing_box(a, b, strip)
                if box:
                    break
            if box:
                break
            shots.append(b)
            dd.settle(0.2)
        self.assertIsNotNone(box, "the chat button never changed")
        x0, y0, x1, y1 = box
        self.assertLessEqual(x1, CHAT_BUTTON_RIGHT)
        self.assertGreater(x0, CHAT_BUTTON_RIGHT - 400)
        self.assertGreaterEqual(y0, 5)
        self.assertLessEqual(y1, 25)
        below = differing_box(a, b, (0, STRIP, SCREEN[0], SCREEN[1] - STRIP))
        self.assertIsNone(below, "nothing else changed")

        dd.click(CHAT_BUTTON_RIGHT - 8, 15)
        chat = dd.window_until(self.chat_window, 20)
        self.assertIsNotNone(chat, "the chat button opened no chat window")
        window, (x, y, w, h) = chat
        centred = ((SCREEN[0] - w) // 2, (SCREEN[1] - h) // 2)
        self.assertEqual(gd.geometry_until(window, centred + CHAT_SIZE, 10), centred + CHAT_SIZE,
                         "centred on the work area")
        x, y = centred
        self.assertEqual(gd.window_name(window), GM_NAME)
        dd.settle(0.5)
        shot = dd.screenshot(os.path.join(self.shots, "chat-window.png"))
        self.assertTrue(gd.near(dd.pixel(shot, x + 1, y + 200), FRAME_GOLD, 8), "its frame, in front of the game")
        self.assertTrue(gd.near(dd.pixel(shot, x + 300, y + 5), CHAT_RED, 8), "its header")
        header = gd.region(shot, x + 10, y + 8, 120, 18)
        self.assertGreater(gd.count(header, gd.TITLE_COLOUR, 60), 10, "the GM's name in the title colour")
        # The blink ended with the pictures restored: the button no longer changes. Shots
        # closer together than a blink phase, over more than two phases: a blink still
        # running would show between two neighbours (two shots a whole period apart
        # could both catch the same phase).
        shots = []
        for index in range(5):
            if index:
                dd.settle(0.3)
            shots.append(dd.screenshot(os.path.join(self.shots, f"chat-button-still-{index}.png")))
        for before, after in zip(shots, shots[1:]):
            self.assertIsNone(differing_box(before, after, strip), "the chat button still blinks")

        dd.drag((x + 200, y + 12), (x + 230, y + 30), (x + 260, y + 52))
        moved = dd.window_until(lambda: dd.geometry(window)[:2] == (x + 60, y + 40), 10)
        self.assertTrue(moved, f"dragged by the header: {dd.geometry(window)}")
        self.assertEqual(dd.geometry(window)[2:], CHAT_SIZE, "not resized")

        dd.click(x + 60 + CHAT_CLOSE[0], y + 40 + CHAT_CLOSE[1])
        self.assertTrue(dd.window_until(lambda: self.chat_window() is None, 10), "the close button hides it")
        self.assertIsNone(self.client.proc.poll(), "the game goes on")


if __name__ == "__main__":
    unittest.main()
