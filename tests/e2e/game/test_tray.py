"""The game window in the notification area of the real client on the demo package: a
StatusNotifierItem for a watcher on the session bus (a small test watcher that
registers the item and calls it), and an icon in a real XEmbed tray (tint2's); Alt+D
hides and shows the window (the demo package binds the tray command to F9); F9 itself
does nothing."""

import os
import re
import shutil
import tempfile
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd

CLIENT = os.environ.get("LC_CLIENT", "")
SCREEN = (1600, 900)
TRAY_X, FULL_SCREEN_X = -111, -138  # the demo package's tray and full-screen buttons
PAGE_BACKGROUND = (0x1D, 0x27, 0x33)
TIP = "神域传说"  # the demo package's notityTitle


def unbind_f9(package):
    """Rewrites the package's INI so that no section puts a command on F9."""
    gd.rewrite_ini(package, lambda text: re.sub(r"(?m)^shortCut=9$", "shortCut=0", text))


def button(x_from_right):
    return SCREEN[0] + x_from_right + 12, 15


def start_watcher(test):
    """sni_watcher.py on the test's session bus, stopped when the test ends."""
    watcher = dd.Program(["/usr/bin/python3", os.path.join(dd.PROGRAMS, "sni_watcher.py")])
    test.addCleanup(watcher.stop)
    return watcher


@dd.needs_display
@unittest.skipUnless(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "needs a session bus: run under scripts/with-display.sh")
class NotificationArea(gd.DemoPlatformTest):
    def start(self):
        client = dd.Program([CLIENT], cwd=self.platform.dir)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found, "the game window never appeared")
        window = found[0]
        self.assertEqual(gd.geometry_until(window, (0, 0) + SCREEN), (0, 0) + SCREEN)
        return client, window

    def visible(self, window):
        out = dd.xdotool_output("search", "--onlyvisible", "--name", ".").split()
        return window in out

    def test_a_bus_host_shows_the_item_and_its_activation_brings_the_window_back(self):
        watcher = start_watcher(self)
        self.assertIsNotNone(watcher.wait_line("ready"), watcher.seen)
        client, window = self.start()
        dd.click(*button(TRAY_X))
        registered = watcher.wait_line("registered")
        self.assertIsNotNone(registered, "the item is registered with the watcher")
        name = registered.split()[1]
        self.assertTrue(dd.window_until(lambda: not self.visible(window), 20), "the window hides")
        watcher.send(f"tooltip {name}")
        self.assertEqual(watcher.wait_line("tooltip"), f"tooltip {TIP}")
        watcher.send(f"call {name} Activate")
        self.assertIsNotNone(watcher.wait_line("called"))
        self.assertTrue(dd.window_until(lambda: self.visible(window), 20), "activation shows the window")
        self.assertEqual(watcher.wait_line("unregistered"), f"unregistered {name}", "and removes the item")
        # Alt+D: the tray command is on F9, so the hot key hides the window and brings it back.
        dd.xdotool("key", "alt+d")
        registered = watcher.wait_line("registered")
        self.assertIsNotNone(registered, "Alt+D hides the window to the notification area")
        self.assertTrue(dd.window_until(lambda: not self.visible(window), 20))
        dd.xdotool("key", "alt+d")
        self.assertTrue(dd.window_until(lambda: self.visible(window), 20), "Alt+D shows it again")
        self.assertEqual(watcher.wait_line("unregistered"), f"unregistered {registered.split()[1]}")

    def test_with_nothing_on_f9_alt_d_leaves_a_visible_window_and_shows_a_hidden_one(self):
        watcher = start_watcher(self)
        self.assertIsNotNone(watcher.wait_line("ready"))
        with tempfile.TemporaryDirectory() as work:
            package = os.path.join(work, "config.zip")
            shutil.copy(self.platform.package, package)
            unbind_f9(package)
            client = dd.Program([CLIENT], cwd=work)
            self.addCleanup(client.stop)
            found = gd.game_window(client.proc.pid)
            self.assertIsNotNone(found)
            window = found[0]
            gd.geometry_until(window, (0, 0) + SCREEN)
            dd.click(800, 600)  # the keyboard goes to the page
            # F11 after Alt+D is the marker: it reaches only a window still shown.
            dd.xdotool("key", "alt+d", "F11")
            self.assertTrue(dd.window_until(
                lambda: gd.near(dd.pixel(dd.screenshot(os.path.join(self.shots, "alt-d.png")), 5, 5),
                                PAGE_BACKGROUND, 6), 20), "F11 reached the window after Alt+D")
            self.assertTrue(self.visible(window), "Alt+D on the visible window did nothing")
            self.assertIsNone(watcher.wait_line("registered", 0.5))
            dd.xdotool("key", "F11")
            self.assertTrue(dd.window_until(
                lambda: not gd.near(dd.pixel(dd.screenshot(os.path.join(self.shots, "alt-d.png")), 5, 5),
                                    PAGE_BACKGROUND, 6), 20), "the chrome is back")
            dd.click(*button(TRAY_X))
            registered = watcher.wait_line("registered")
            self.assertIsNotNone(registered)
            self.assertTrue(dd.window_until(lambda: not self.visible(window), 20))
            dd.xdotool("key", "alt+d")
            self.assertTrue(dd.window_until(lambda: self.visible(window), 20), "Alt+D shows a hidden window")
            self.assertEqual(watcher.wait_line("unregistered"), f"unregistered {registered.split()[1]}")

    def test_f9_never_runs_by_its_key_even_from_inside_the_page(self):
        watcher = start_watcher(self)
        self.assertIsNotNone(watcher.wait_line("ready"))
        client, window = self.start()
        self.assertIsNotNone(gd.wait_report(self.platform, "game", "load"))
        dd.click(800, 600)
        dd.xdotool("key", "F9", "F11")  # F11 (full screen) is the marker that the keys arrived
        self.assertTrue(dd.window_until(
            lambda: gd.near(dd.pixel(dd.screenshot(os.path.join(self.shots, "f9.png")), 5, 5), PAGE_BACKGROUND, 6),
            20), "F11 reached the window")
        self.assertTrue(self.visible(window), "F9 did not hide it")
        # Hiding to the tray registers the item before the key handling returns, so its
        # line would already be there.
        self.assertIsNone(watcher.wait_line("registered", 0.5), "F9 hid nothing")
        dd.xdotool("key", "F11")

    def test_an_xembed_tray_shows_the_icon_with_its_tip_and_a_click_brings_the_window_back(self):
        desktop = gd.WindowManagerWithPanel()  # openbox and tint2, whose tray is XEmbed
        self.addCleanup(desktop.stop)
        client, window = self.start_under(desktop)
        before = {w for w, _ in gd.client_windows(client.proc.pid)}
        x, y = desktop.work_area[0] + desktop.work_area[2] + TRAY_X + 12, desktop.work_area[1] + 15
        dd.click(x, y)
        self.assertTrue(dd.window_until(lambda: not self.visible(window), 20), "the window hides")
        icons = dd.window_until(lambda: [(w, g) for w, g in gd.client_windows(client.proc.pid)
                                         if w not in before and g[2] <= 64 and g[3] <= 64], 20)
        self.assertTrue(icons, "the icon is in the tray")
        ix, iy, iw, ih = icons[0][1]
        dd.xdotool("mousemove", "--sync", ix + iw // 2, iy + ih // 2)
        dd.settle(1.5)  # the tool tip shows after the pointer rests
        dd.screenshot(os.path.join(gd.shot_dir(self.shots), "tray-xembed.png"))
        dd.click(ix + iw // 2, iy + ih // 2)
        self.assertTrue(dd.window_until(lambda: self.visible(window), 20), "a click shows the window")
        self.assertTrue(dd.window_until(
            lambda: not [w for w, g in gd.client_windows(client.proc.pid) if w not in before and g[2] <= 64], 20),
            "and removes the icon")

    def start_under(self, desktop):
        client = dd.Program([CLIENT], cwd=self.platform.dir)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found)
        self.assertEqual(gd.geometry_until(found[0], desktop.work_area), desktop.work_area)
        return client, found[0]


if __name__ == "__main__":
    unittest.main()
