"""The game window of the real client on each desktop a player may have (no window
manager and no compositing manager; openbox alone; openbox with xcompmgr; xfwm4 and KWin
with their compositing off and on; mutter), none of them with a notification area:
restore and maximise, and full screen over a panel, as the window manager says; Alt+D
(the tray command on F9) minimises instead and brings the window back in front of
another program's active window; a notification host that never answers freezes
nothing; the close question's buttons speak the desktop's language; the page's calls in
full screen leave it the whole screen. A window's state is read from the window manager
(_NET_WM_STATE, WM_STATE, _NET_ACTIVE_WINDOW) and its place from the X server."""

import os
import subprocess
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd, wm
from lc_testing.private_desktop import PrivateDesktop, SCREEN

HERE = os.path.dirname(os.path.abspath(__file__))

CLIENT = os.environ.get("LC_CLIENT", "")
TRAY_X, FULL_SCREEN_X, CLOSE_X = -111, -138, -30  # the demo package's buttons, from the right
RESTORE_X = -57  # restore when maximised, maximise in the normal mode
SIDE = 6         # the frame's side edge, inside which the normal window's buttons sit
MIN_W, MIN_H = 1024, 640


def toggle_command():
    """`gameclient --toggle` on the test's desktop and bus: (exit status, standard error)."""
    done = subprocess.run([CLIENT, "--toggle"], capture_output=True, text=True, timeout=30,
                          env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    return done.returncode, done.stderr.strip()
PAGE_BACKGROUND = (0x1D, 0x27, 0x33)
PAGE_POINT = (800, 600)
NO_AREA = "gameclient: the desktop has no notification area"
TITLE = "神域传说"  # the demo package's title: the close question's caption
# The game page makes the title and Is360Game calls whenever it gets the key K.
GAME_PATH = "/game/play?server=12&skey=12&uid=7&call=JsCallClient|6|青龙区&call=Is360Game&callon=key"


def button(x_from_right, window=(0, 0) + SCREEN, maximised=True):
    x, y, w, _ = window
    return x + w + x_from_right - (0 if maximised else SIDE) + 12, y + 15


def maximised(window):
    return {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"} <= wm.net_wm_state(window)


class GameOnADesktop(gd.DemoPlatformTest):
    KIND = None
    GAME_PATH = GAME_PATH

    @classmethod
    def setUpClass(cls):
        cls.desktop = PrivateDesktop(cls.KIND)
        try:
            super().setUpClass()
        except Exception:
            cls.desktop.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.desktop.stop()

    def start(self, env=None, work_area=(0, 0) + SCREEN):
        client = dd.Program([CLIENT], cwd=self.platform.dir, env=env, capture_stderr=True)
        self.addCleanup(client.stop)
        found = gd.game_window(client.proc.pid)
        self.assertIsNotNone(found, "the game window never appeared")
        self.assertTrue(dd.window_until(lambda: wm.geometry(found[0]) == work_area, 20),
                        f"maximised to the work area {work_area}: {wm.geometry(found[0])}")
        self.assertIsNotNone(gd.wait_report(self.platform, "game", "load"))
        return client, found[0]

    def in_sight(self, client):
        return bool(gd.client_windows(client.proc.pid))

    def click_until(self, point, done, what):
        """Clicks at point until done() holds: a window manager may take the first click
        on a window it has just mapped."""
        def attempt():
            dd.click(*point)
            return dd.window_until(done, 2)
        if not dd.window_until(attempt, 30):
            shot = dd.screenshot(os.path.join(self.shots, f"{self.id().split('.')[-1]}-{self.KIND}.png"))
            self.fail(f"{what} (the screen: {shot})")

    def right_click_reaches_the_page(self):
        """A marker: the client has handled every X event sent before a right click once
        the page reports the click the client passes on to it (repeated, as above)."""
        def passed_on():
            return len([r for r in gd.reports(self.platform) if r.get("name") == "clientCallJs"])
        before = passed_on()

        def click():
            dd.xdotool("mousemove", "--sync", *PAGE_POINT, "click", 3)
            return dd.window_until(lambda: passed_on() > before, 2)
        self.assertTrue(dd.window_until(click, 30), "the right click never reached the page")

    def needs_window_manager(self):
        if not self.desktop.window_manager:
            self.skipTest("no window manager: no state to keep, no panel, no other program's focus")

    def other_program(self):
        """Another program's window, made active by the window manager: its id."""
        program, window = dd.other_program(200, 150, 900, 500)
        self.addCleanup(program.stop)
        return window

    def no_area_lines(self, client):
        return [line for line in client.error_lines if line.startswith(NO_AREA)]

    def test_alt_d_without_a_notification_area_minimises_and_brings_the_window_back(self):
        client, window = self.start()
        dd.xdotool("key", "alt+d")
        self.assertIsNotNone(client.wait_error_line(NO_AREA, 20), "the tray command's fallback")
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: wm.wm_state(window) == "Iconic", 20), "minimised")
        dd.xdotool("key", "alt+d")
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: wm.wm_state(window) == "Normal", 20), "Alt+D brings it back")
        self.right_click_reaches_the_page()
        self.assertTrue(self.in_sight(client))
        if not self.desktop.window_manager:  # minimising changes nothing to come back from
            return
        self.assertEqual(len(self.no_area_lines(client)), 1, "the second Alt+D did not minimise it again")
        self.assertEqual(wm.wm_state(window), "Normal")
        dd.xdotool("key", "alt+d")
        self.assertTrue(dd.window_until(lambda: wm.wm_state(window) == "Iconic", 20), "and again out of sight")
        self.assertEqual(len(self.no_area_lines(client)), 2)

    def test_alt_d_brings_the_window_back_in_front_of_another_programs_window(self):
        self.needs_window_manager()
        client, window = self.start()
        dd.xdotool("key", "alt+d")
        self.assertTrue(dd.window_until(lambda: wm.wm_state(window) == "Iconic", 20), "minimised")
        other = self.other_program()
        dd.xdotool("key", "alt+d")
        self.assertTrue(dd.window_until(lambda: wm.active_window() == int(window), 20),
                        f"the game window has the keyboard: the active window is {wm.active_window()}")
        order = wm.stacking()
        self.assertGreater(order.index(int(window)), order.index(other), "and is in front")

    def toggles_back_and_forth(self, client, window, toggle):
        """toggle() twice: out of sight (the tray command's fallback) and back in front."""
        toggle()
        self.assertIsNotNone(client.wait_error_line(NO_AREA, 20), "the tray command's fallback")
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: wm.wm_state(window) == "Iconic", 20), "minimised")
        toggle()
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: wm.active_window() == int(window), 20), "back, with the keyboard")

    def needs_a_bus_desktop(self):
        """The toggle's bus paths are the same whatever the window manager: tried with none
        and on the two that enforce focus rules (mutter, KWin)."""
        if self.KIND not in ("bare", "mutter", "kwin+compositing"):
            self.skipTest("the session bus path is tried on bare, mutter and KWin")

    def test_the_toggle_command_does_what_alt_d_does(self):
        self.needs_a_bus_desktop()
        client, window = self.start()

        self.toggles_back_and_forth(client, window, lambda: self.assertEqual(toggle_command(), (0, "")))
        client.stop()
        self.assertEqual(toggle_command(),
                         (1, "gameclient: cannot toggle the game window: no game window of the client is running"))

    def test_in_a_wayland_session_the_portal_shortcut_does_what_alt_d_does(self):
        self.needs_a_bus_desktop()
        wayland = {"WAYLAND_DISPLAY": "wayland-test"}  # the client itself stays on X11 (XWayland's)
        portal = dd.Program(["/usr/bin/python3", os.path.join(HERE, "shortcuts_portal.py")])
        self.addCleanup(portal.stop)
        self.assertIsNotNone(portal.wait_line("ready"), portal.seen)
        client, window = self.start(env=wayland)
        self.assertEqual(portal.wait_line(lambda line: line.startswith("bound"), 30),
                         "bound toggle ALT+d: Hide or show the game window")

        def toggle():
            portal.send("activate")
            self.assertIsNotNone(portal.wait_line("activated"))
        self.toggles_back_and_forth(client, window, toggle)
        portal.stop()
        client.stop()
        # Without a portal that binds it, the player hears how to bind the key.
        client, window = self.start(env=wayland)
        self.assertIsNotNone(client.wait_error_line(lambda line: "gameclient --toggle" in line, 20))

    def test_the_page_has_the_keyboard_from_the_start_and_after_a_button(self):
        self.platform.get_json("/reports/clear")
        client, window = self.start()

        def page_takes_the_key():  # K, again until the page has answered
            dd.xdotool("key", "k")
            return gd.wait_report(self.platform, "game", "call:Is360Game", 1)
        self.assertTrue(dd.window_until(page_takes_the_key, 20), "keys reach the page without a click")
        if not self.desktop.window_manager:
            return  # nothing to switch to and back
        # A skin button takes the keyboard; the window active again gives it back.
        self.platform.get_json("/reports/clear")
        dd.click(*button(-386))  # the lock button, which has no command of its own
        other, other_id = dd.other_program(200, 150, 900, 500)
        self.addCleanup(other.stop)
        dd.xdotool("windowactivate", window)
        self.assertTrue(dd.window_until(lambda: wm.active_window() == int(window), 20))
        self.assertTrue(dd.window_until(page_takes_the_key, 20), "keys reach the page once the window is active again")

    def test_the_pages_own_full_screen_is_the_windows(self):
        # Its own game address: the package's firstUrl holds 128 bytes.
        platform = dd.DemoPlatform(first_path="/game/play?server=12&skey=12&uid=7&fullscreenon=click")
        self.addCleanup(platform.stop)
        client = dd.Program([CLIENT], cwd=platform.dir, capture_stderr=True)
        self.addCleanup(client.stop)
        window = gd.game_window(client.proc.pid)[0]
        self.assertIsNotNone(gd.wait_report(platform, "game", "load"))
        def reported(name):
            return [r["args"] for r in sorted(gd.reports(platform), key=lambda r: r.get("seq", 0))
                    if r.get("name") == name]
        changes = lambda: reported("fullscreen")  # noqa: E731
        page_size = lambda: (reported("resize") or [None])[-1]  # noqa: E731
        top_strip_is_page = lambda: set(dd.region_pixels(0, 0, SCREEN[0], 10)) == {PAGE_BACKGROUND}  # noqa: E731
        for leave in ("Escape", "F11"):  # the page's own way out, then the client's
            before = len(changes())
            self.click_until(PAGE_POINT, lambda: len(changes()) > before, "the page asks for full screen")
            self.assertEqual(changes()[-1][2], "true")
            self.assertTrue(dd.window_until(lambda: page_size() == [str(SCREEN[0]), str(SCREEN[1])], 20),
                            f"the page has the whole screen: {page_size()}")
            self.assertTrue(dd.window_until(top_strip_is_page, 20), "no chrome over the page")
            if self.desktop.window_manager:
                self.assertIn("FULLSCREEN", wm.net_wm_state(window))
            dd.xdotool("key", leave)
            self.assertTrue(dd.window_until(lambda: len(changes()) > before + 1, 20), f"{leave} leaves it")
            self.assertEqual(changes()[-1][2], "false")
            self.assertTrue(dd.window_until(lambda: not top_strip_is_page(), 20), f"{leave}: the chrome is back")
            self.assertTrue(dd.window_until(lambda: wm.geometry(window) == (0, 0) + SCREEN, 20), "maximised again")
            if self.desktop.window_manager:
                self.assertNotIn("FULLSCREEN", wm.net_wm_state(window))

    def test_restore_and_maximise_go_through_the_window_manager(self):
        client, window = self.start()
        wm_kept = self.desktop.window_manager
        if wm_kept:
            self.assertTrue(dd.window_until(lambda: maximised(window), 20), "mapped maximised")
        normal = ((SCREEN[0] - MIN_W) // 2, (SCREEN[1] - MIN_H) // 2, MIN_W, MIN_H)
        self.click_until(button(RESTORE_X), lambda: wm.geometry(window) == normal,
                         f"restore: centred at the minimum size, not {wm.geometry(window)}")
        if wm_kept:  # without a window manager nobody keeps the state the client set at first
            self.assertFalse(maximised(window), "no longer maximised")
        self.click_until(button(RESTORE_X, normal, maximised=False), lambda: wm.geometry(window) == (0, 0) + SCREEN,
                         "maximised again")
        if wm_kept:
            self.assertTrue(dd.window_until(lambda: maximised(window), 20), "the window manager's maximised")
        self.click_until(button(RESTORE_X), lambda: wm.geometry(window) == normal, "restored where it was")

    def test_full_screen_covers_the_panel_and_gives_the_work_area_back(self):
        self.needs_window_manager()
        work = self.desktop.start_panel()
        self.addCleanup(self.desktop.stop_panel)
        client, window = self.start(work_area=work)
        self.assertIsNotNone(gd.wait_report(self.platform, "game", "load"))
        self.click_until(button(FULL_SCREEN_X, work), lambda: "FULLSCREEN" in wm.net_wm_state(window),
                         "the window manager's full screen")
        self.assertTrue(dd.window_until(lambda: wm.geometry(window) == (0, 0) + SCREEN, 20),
                        f"the whole screen: {wm.geometry(window)}")
        panel_rows = lambda: set(dd.region_pixels(0, SCREEN[1] - 25, SCREEN[0], 20)) == {PAGE_BACKGROUND}  # noqa: E731
        if not dd.window_until(panel_rows, 20):
            shot = dd.screenshot(os.path.join(self.shots, f"full-screen-panel-{self.KIND}.png"))
            self.fail(f"the page covers the panel (the screen: {shot})")
        dd.xdotool("key", "F11")
        self.assertTrue(dd.window_until(lambda: "FULLSCREEN" not in wm.net_wm_state(window), 20), "left")
        self.assertTrue(dd.window_until(lambda: wm.geometry(window) == work, 20),
                        f"back to the work area {work}: {wm.geometry(window)}")
        self.assertTrue(maximised(window))

    def test_a_notification_host_that_never_answers_freezes_nothing(self):
        watcher = dd.Program(["/usr/bin/python3", os.path.join(dd.PROGRAMS, "sni_watcher.py"), "--silent"])
        self.addCleanup(watcher.stop)
        self.assertIsNotNone(watcher.wait_line("ready"), watcher.seen)
        client, window = self.start()
        self.click_until(button(TRAY_X), lambda: not self.in_sight(client), "the window hides at once")
        self.assertIsNotNone(watcher.wait_line("held"), "the item asks the host to show it")
        # Brought back while the host still holds the registration.
        dd.xdotool("key", "alt+d")
        self.assertTrue(dd.window_until(lambda: self.in_sight(client), 20), "Alt+D brings it back")
        self.right_click_reaches_the_page()
        self.assertTrue(self.in_sight(client))
        self.assertEqual(self.no_area_lines(client), [], "a withdrawn icon has no fallback")
        # Left hidden, the window comes back minimised once the host's time is up.
        self.click_until(button(TRAY_X), lambda: not self.in_sight(client), "hidden again")
        self.assertIsNotNone(watcher.wait_line("held"))
        self.assertIsNotNone(client.wait_error_line(NO_AREA, 30), "the fallback after the bound")
        if self.desktop.window_manager:
            self.assertTrue(dd.window_until(lambda: "Iconic" in subprocess.run(
                ["xprop", "-id", window, "WM_STATE"], capture_output=True, text=True).stdout, 20), "minimised")
        else:
            self.assertTrue(dd.window_until(lambda: self.in_sight(client), 20), "mapped again")

    def test_the_close_question_speaks_the_desktops_language(self):
        rows = {}
        for locale in ("zh_CN.UTF-8", "en_US.UTF-8"):
            if subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.find(
                    locale.replace("UTF-8", "utf8")) < 0:
                self.skipTest(f"the {locale} locale is not generated (scripts/setup.sh does it as root)")
            client, window = self.start(env={"LANG": locale, "LC_ALL": locale, "LANGUAGE": ""})
            self.click_until(button(CLOSE_X), lambda: gd.question(client.proc.pid, TITLE, 0.1), "the close button asks")
            box = gd.question(client.proc.pid, TITLE)
            x, y, w, h = box[1]
            dd.window_until(lambda: len(set(dd.region_pixels(x, y + h - 30, w, 30))) > 2, 20)
            rows[locale] = dd.region_pixels(x, y + h - 40, w, 40)
            shot = dd.screenshot(os.path.join(self.shots, f"close-question-{locale.split('.')[0]}-{self.KIND}.png"))
            self.assertTrue(shot)
            dd.xdotool("key", "Escape")
            self.assertTrue(dd.window_until(lambda: gd.question(client.proc.pid, TITLE, 0.1) is None, 20))
            self.assertIsNone(client.proc.poll(), "Escape answers Cancel")
            client.stop()
        self.assertNotEqual(rows["zh_CN.UTF-8"], rows["en_US.UTF-8"], "the buttons' labels follow the locale")

    def test_the_pages_calls_in_full_screen_leave_it_the_whole_screen(self):
        client, window = self.start()
        # The page's own margin along the top of the screen, where the top strip was.
        page_along_the_top = lambda: set(dd.region_pixels(0, 0, SCREEN[0], 10)) == {PAGE_BACKGROUND}  # noqa: E731
        self.click_until(button(FULL_SCREEN_X), page_along_the_top, "full screen: the page covers the top strip")

        def page_calls():  # K, again if the keyboard had not reached the page yet
            dd.xdotool("mousemove", "--sync", *PAGE_POINT, "click", 1, "key", "k")
            return gd.wait_report(self.platform, "game", "call:Is360Game", 2)
        self.assertTrue(dd.window_until(page_calls, 30), "the page never got the key")
        self.right_click_reaches_the_page()
        self.assertTrue(page_along_the_top(), "the page still covers the top strip")
        dd.xdotool("key", "F11")
        self.assertTrue(dd.window_until(lambda: not page_along_the_top(), 20), "the chrome is back")


for _kind in PrivateDesktop.KINDS:
    _name = "Game_" + _kind.replace("+", "_with_")
    globals()[_name] = type(_name, (GameOnADesktop,), {"KIND": _kind})
del GameOnADesktop  # only its desktops' classes run

if __name__ == "__main__":
    unittest.main()
