"""The game window of the real client on the demo package over the loopback web
platform: its chrome, title and account name; no white page while the game loads; the
top strip drags it and the edges resize it down to its minimum; full screen and back;
a platform that never answers; the launcher's hand-off; and, under a real window
manager with a panel, maximised meaning the work area and full screen covering the
panel."""

import os
import signal
import socket
import subprocess
import tempfile
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
SCREEN = (1600, 900)  # scripts/with-display.sh
GAME_PATH = gd.DemoPlatformTest.GAME_PATH
PAGE_BACKGROUND = (0x1D, 0x27, 0x33)  # the demo game page's background
BLACK = (0, 0, 0)
# The demo package: a 30-pixel top strip, 6-pixel sides and bottom; 24 x 20 buttons at
# y 5 counted from the right; the title at (140, 5, 220 x 20); the account name ends at
# x 470; the minimum size 1024 x 640.
STRIP, SIDE = 30, 6
RESTORE_X, FULL_SCREEN_X = -57, -138
MIN_W, MIN_H = 1024, 640


def button_centre(window_geometry, x_from_right, maximised):
    x, y, w, _ = window_geometry
    left = w + x_from_right - (0 if maximised else SIDE)
    return x + left + 12, y + 15


def start_client(cwd):
    client = dd.Program([CLIENT], cwd=cwd)
    return client


@dd.needs_display
class GameWindow(gd.DemoPlatformTest):
    TEST_ROUTES = True

    def open_game(self, cwd=None):
        urllib_clear = self.platform.url("/reports/clear")
        subprocess.run(["python3", "-c", f"import urllib.request; urllib.request.urlopen({urllib_clear!r})"],
                       check=True)
        client = start_client(cwd or self.platform.dir)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found, "the game window never appeared")
        return client, found[0]

    def test_the_skinned_window_shows_its_chrome_names_and_page(self):
        client, window = self.open_game()
        self.assertIsNotNone(gd.wait_report(self.platform, "game", "load"), "the game page never loaded")
        self.assertEqual(gd.geometry_until(window, (0, 0) + SCREEN), (0, 0) + SCREEN, "maximised: the work area")
        self.assertEqual(gd.window_name(window), "神域传说")
        icon = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], capture_output=True, text=True).stdout
        self.assertIn("Icon (64 x 64)", icon, "the application's own icon")
        # The page fills the page area: the whole window below the top strip.
        shot = dd.window_until(lambda: self._shot_with_page("game.png"), 30)
        self.assertTrue(shot, "the page area never showed the game page")
        strip = gd.region(shot, 600, 2, 200, 4)
        self.assertEqual(gd.count(strip, BLACK, 10), 0, "the top strip is drawn from the package")
        self.assertEqual(gd.count(strip, PAGE_BACKGROUND, 10), 0)
        right = gd.region(shot, SCREEN[0] - 2 * SIDE, 300, 2 * SIDE, 4)
        self.assertEqual(gd.count(right, PAGE_BACKGROUND, 6), len(right), "the page reaches the right edge")
        bottom = gd.region(shot, 800, SCREEN[1] - SIDE, 100, SIDE)
        self.assertEqual(gd.count(bottom, PAGE_BACKGROUND, 6), len(bottom), "and the bottom one")
        # Title and server name from the platform, then the account name in its box.
        server_part = gd.region(shot, 215, 5, 140, 20)
        self.assertGreater(gd.count(server_part, gd.TITLE_COLOUR, 60), 10, "the server name follows the title")
        account = gd.region(shot, 395, 5, 75, 20)
        self.assertGreater(gd.count(account, gd.TITLE_COLOUR, 60), 10, "the account name is drawn")

    def _shot_with_page(self, name):
        shot = dd.screenshot(os.path.join(self.shots, name))
        return shot if gd.near(dd.pixel(shot, 800, 500), PAGE_BACKGROUND, 6) else None

    def test_the_page_area_stays_black_while_the_game_page_loads(self):
        html = "<html><body style='background:#fff'><h1>slow</h1></body></html>".encode().hex()
        slow = self.platform.url(f"/test/delay/6000/200/{html}/game/")
        with tempfile.TemporaryDirectory() as work:
            dd.make_demo_package(os.path.join(work, "config.zip"), self.platform.port, slow)
            client, window = self.open_game(work)
            gd.geometry_until(window, (0, 0) + SCREEN)
            dd.settle(1.0)
            shot = dd.screenshot(os.path.join(self.shots, "game-loading.png"))
            page = gd.region(shot, 300, 200, 900, 3)
            self.assertEqual(gd.count(page, BLACK, 4), len(page), "no white page while it loads")
            self.assertNotEqual(dd.pixel(shot, 800, 2), BLACK, "while the chrome is drawn")

    def test_the_top_strip_drags_toggles_and_an_edge_resizes_down_to_the_minimum(self):
        client, window = self.open_game()
        maximised = gd.geometry_until(window, (0, 0) + SCREEN)
        dd.click(*button_centre(maximised, RESTORE_X, True))
        x, y = (SCREEN[0] - MIN_W) // 2, (SCREEN[1] - MIN_H) // 2
        self.assertEqual(gd.geometry_until(window, (x, y, MIN_W, MIN_H)), (x, y, MIN_W, MIN_H),
                         "the first restore is centred at the minimum size")
        dd.drag((x + 480, y + 15), (x + 530, y + 40), (x + 580, y + 65))
        x, y = x + 100, y + 50
        self.assertEqual(gd.geometry_until(window, (x, y, MIN_W, MIN_H)), (x, y, MIN_W, MIN_H), "dragged")
        dd.drag((x + MIN_W - 2, y + 300), (x + MIN_W + 50, y + 300), (x + MIN_W + 98, y + 300))
        self.assertEqual(gd.geometry_until(window, (x, y, MIN_W + 100, MIN_H)), (x, y, MIN_W + 100, MIN_H),
                         "the right edge resizes")
        dd.drag((x + 1, y + 300), (x + 150, y + 300), (x + 301, y + 300))
        self.assertEqual(gd.geometry_until(window, (x + 300, y, MIN_W, MIN_H)), (x + 300, y, MIN_W, MIN_H),
                         "past the minimum the left edge pushes the right one out")
        shot = dd.screenshot(os.path.join(self.shots, "game-normal.png"))
        corner = gd.region(shot, x + 300, y, SIDE, SIDE)
        self.assertEqual(gd.count(corner, BLACK, 10), 0, "the frame's corner is drawn where the window is")
        # A double click on the top strip maximises, another one restores.
        dd.xdotool("mousemove", "--sync", x + 300 + 480, y + 15, "click", "--repeat", "2", "--delay", "80", 1)
        self.assertEqual(gd.geometry_until(window, (0, 0) + SCREEN), (0, 0) + SCREEN, "maximised by a double click")
        # The client has taken the new place once a right click reaches the page at the
        # maximised page's coordinates (the top strip is measured from where it thinks it is).
        self.assertTrue(dd.window_until(lambda: self._right_click_at(800, 600) == ["2", "800", str(600 - STRIP), "0"],
                                        20))
        dd.settle(0.6)  # past the double-click time: a new gesture, not a third click
        dd.xdotool("mousemove", "--sync", 480, 15, "click", "--repeat", "2", "--delay", "80", 1)
        self.assertEqual(gd.geometry_until(window, (x + 300, y, MIN_W, MIN_H)), (x + 300, y, MIN_W, MIN_H),
                         "and restored where it was")

    def test_full_screen_hides_the_chrome_and_comes_back(self):
        client, window = self.open_game()
        self.assertIsNotNone(gd.wait_report(self.platform, "game", "load"))
        maximised = gd.geometry_until(window, (0, 0) + SCREEN)
        dd.click(*button_centre(maximised, FULL_SCREEN_X, True))
        shot = dd.window_until(lambda: self._shot_where(5, 5, PAGE_BACKGROUND, "game-full-screen.png"), 20)
        self.assertTrue(shot, "the page covers the top strip in full screen")
        self.assertEqual(dd.geometry(window), (0, 0) + SCREEN)
        dd.click(800, 600)  # the keyboard goes to the page
        dd.xdotool("key", "F11")
        shot = dd.window_until(lambda: self._shot_where(5, 5, None, "game-after-full-screen.png"), 20)
        self.assertTrue(shot, "F11 from inside the page leaves full screen and the chrome is back")

    def _right_click_at(self, x, y):
        """The arguments of the page's report of a right click at a screen point."""
        def presses():
            return [r["args"] for r in gd.reports(self.platform) if r.get("name") == "clientCallJs" and r["args"][0] == "2"]
        before = len(presses())
        dd.xdotool("mousemove", "--sync", x, y, "click", 3)
        dd.window_until(lambda: len(presses()) > before, 5)
        after = presses()
        return after[-1] if len(after) > before else None

    def _shot_where(self, x, y, colour, name):
        shot = dd.screenshot(os.path.join(self.shots, name))
        px = dd.pixel(shot, x, y)
        if colour is None:  # the chrome: neither page nor black
            return shot if not gd.near(px, PAGE_BACKGROUND, 6) and px != BLACK else None
        return shot if gd.near(px, colour, 6) else None

    def test_a_platform_that_never_answers_holds_neither_the_window_nor_its_close(self):
        silent = socket.socket()
        silent.bind(("127.0.0.1", 0))
        silent.listen(16)  # connections complete; nothing is ever read or answered
        self.addCleanup(silent.close)
        with tempfile.TemporaryDirectory() as work:
            dd.make_demo_package(os.path.join(work, "config.zip"), silent.getsockname()[1],
                                 self.platform.url(GAME_PATH))
            client = start_client(work)
            self.addCleanup(client.stop)
            # The requests may take 15 s each; the window does not wait for them.
            found = dd.window_until(lambda: gd.client_windows(client.proc.pid), 12)
            self.assertTrue(found, "the window shows while the platform is waited on")
            window = found[0][0]
            self.assertEqual(gd.geometry_until(window, (0, 0) + SCREEN), (0, 0) + SCREEN)
            shot = dd.window_until(lambda: self._shot_where(800, 2, None, "game-silent-platform.png"), 10)
            self.assertTrue(shot, "and it paints its chrome")
            client.proc.send_signal(signal.SIGTERM)
            self.assertEqual(client.proc.wait(timeout=10), 0, "a close request is answered at once")


@dd.needs_display
class LauncherToGame(unittest.TestCase):
    def test_the_launcher_hands_the_game_address_to_the_game_window_with_the_server_title(self):
        platform = dd.DemoPlatform()
        self.addCleanup(platform.stop)
        # The start address leads to the game: the launcher's first navigation is the
        # hand-off (choosing a server in the login page is the main job's walk).
        client = dd.Program([CLIENT, platform.url(GAME_PATH)], cwd=platform.dir)
        self.addCleanup(client.stop)
        game = dd.window_until(
            lambda: [w for w, g in gd.client_windows(client.proc.pid) if gd.window_name(w) == "神域传说 [双线12服]"],
            60)
        if not game:
            names = [gd.window_name(w) for w, _ in gd.client_windows(client.proc.pid)]
            self.fail(f"no game window with the server's title; windows: {names}")
        load = gd.wait_report(platform, "game", "load")
        self.assertIsNotNone(load, "the game page loads in the game window")
        self.assertEqual(load["url"], platform.url(GAME_PATH), "on the handed-over address")
        self.assertEqual(gd.geometry_until(game[0], (0, 0) + SCREEN), (0, 0) + SCREEN)
        self.assertEqual(len(gd.client_windows(client.proc.pid)), 1, "the launcher is gone")


@dd.needs_display
class UnderAWindowManagerWithAPanel(unittest.TestCase):
    def test_maximised_is_the_work_area_and_full_screen_covers_the_panel(self):
        desktop = gd.WindowManagerWithPanel()
        self.addCleanup(desktop.stop)
        platform = dd.DemoPlatform(first_path=GAME_PATH)
        self.addCleanup(platform.stop)
        shots = gd.shot_dir(platform.dir)
        client = start_client(platform.dir)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found)
        window = found[0]
        self.assertIsNotNone(gd.wait_report(platform, "game", "load"))
        work = desktop.work_area
        self.assertEqual(gd.geometry_until(window, work), work, "maximised means the work area")
        dd.screenshot(os.path.join(shots, "game-with-panel.png"))
        dd.click(*button_centre(work, FULL_SCREEN_X, True))
        self.assertEqual(gd.geometry_until(window, (0, 0) + SCREEN), (0, 0) + SCREEN)
        panel_y = SCREEN[1] - 3 if work[1] == 0 else 3
        shot = dd.window_until(lambda: self._page_at(800, panel_y, shots), 20)
        self.assertTrue(shot, "nothing of the panel shows over the game in full screen")
        dd.click(800, SCREEN[1] // 2)
        dd.xdotool("key", "F11")
        self.assertEqual(gd.geometry_until(window, work), work, "back to the work area")

    @staticmethod
    def _page_at(x, y, shots):
        shot = dd.screenshot(os.path.join(shots, "game-full-screen-panel.png"))
        return shot if gd.near(dd.pixel(shot, x, y), PAGE_BACKGROUND, 6) else None


if __name__ == "__main__":
    unittest.main()
