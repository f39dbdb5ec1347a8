"""Game pages as real games need them, in the real client on small pages of the
project's own (tests/e2e/pages/game/, served on loopback) and the demo platform's game
and GM chat pages: each page sees its real window size from its first script while
nothing of it shows before its document completes; WAV, MP3, AAC, Ogg Vorbis and Opus
sounds (made by the test with GStreamer's tools) play when script alone asks, through
plain ALSA; on every way the game window closes (a signal with the close question open
included), with every core busy, the game page and the GM chat page run their pagehide
and unload handlers and their beacons reach the platform, with no question of their
own, and a page whose request is never answered and whose unload never ends holds the
end of the run one second at most; navigator.mediaDevices is there and a microphone, a
camera, notifications and the position are refused at once, with no question, though
the machine has no device; a download the player clicked for opens in the default
browser (a recorder here), a download link without the client requesting it, and one
asked for by script alone is refused in one line of standard error."""

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from lc_testing import desktop_driver as dd, game_desktop as gd
from lc_testing.demo_launcher import BROWSER, X0, Y0
from lc_testing.desktop_driver import RecordingDesktop
from lc_testing.game_desktop import CLIENT, GAME_PAGE, PAGES, PagesTest

from lc_testing.proc_tree import web_process_children

CHAT_PAGE_SIZE = (434, 383)  # the GM chat window's page area
SIZE_PAGE_COLOUR = (0x2A, 0x6F, 0x4E)
SCREEN = (1600, 900)
CLOSE_X = -30  # the demo package's close button, from the right
# The pages leaving on close have a second; the client's own end after that wait takes
# well under LEAVING_END seconds.
LEAVING_BOUND, LEAVING_END = 1.0, 1.0


@dd.needs_display
class PageSize(PagesTest):
    def sizes_until_click(self, point):
        """Once the page shows, a click at point (the marker); the sizes the size page
        reported up to it, as {when: (width, height)} (a resize would be one more)."""
        self.assertTrue(self.shows(point, SIZE_PAGE_COLOUR, "page-size.png"), "the size page shows")
        dd.click(*point)
        self.assertIsNotNone(self.pages.reports.wait_for(lambda r: r.get("when") == "click", 30))
        return {r["when"]: (int(r["w"]), int(r["h"])) for r in self.page_reports("size")}

    def test_the_game_page_sees_its_real_size_from_its_first_script(self):
        self.open_game("size.html?skey=12")
        size = GAME_PAGE[2:]
        self.assertEqual(self.sizes_until_click((800, 500)),
                         {when: size for when in ("first", "ready", "load", "click")},
                         "the same size from the first script on, and no resize")

    def test_the_gm_chat_page_sees_its_size_though_its_window_is_hidden(self):
        self.open_game()
        def chat_sizes():
            found = {r["args"][0]: tuple(int(v) for v in r["args"][1:]) for r in self.platform.get_json("/reports")
                     if r.get("page") == "chat" and r.get("name") == "size"}
            return found if len(found) == 2 else None
        self.assertEqual(dd.window_until(chat_sizes, 60), {"first": CHAT_PAGE_SIZE, "load": CHAT_PAGE_SIZE})

    def test_the_launchers_page_sees_its_real_size_from_its_first_script(self):
        gd.set_ini_value(self.platform.package, "firstUrl", "")
        self.clear_reports()
        client = dd.Program([CLIENT, self.pages.url(0, "game/size.html")], cwd=self.platform.dir)
        self.addCleanup(client.stop)
        size = BROWSER[2:]
        centre = (X0 + BROWSER[0] + BROWSER[2] // 2, Y0 + BROWSER[1] + BROWSER[3] // 2)
        self.assertEqual(self.sizes_until_click(centre), {when: size for when in ("first", "ready", "load", "click")})


# Half a second of a 440 Hz tone in each format a game's sound comes in: the GStreamer
# encoder and container of each file.
SOUND_FILES = {
    "tone.wav": "wavenc",
    "tone.mp3": "lamemp3enc ! xingmux",
    "tone.m4a": "avenc_aac ! mp4mux",
    "tone.ogg": "vorbisenc ! oggmux",
    "tone.opus": "opusenc ! oggmux",
}
SOUND_FORMATS = ("wav", "mp3", "aac", "vorbis", "opus")
# The default ALSA device writes what it plays to a file: plain ALSA output with no
# sound card and no sound server.
ASOUNDRC = 'pcm.!default {{ type file slave.pcm "null" file "{}" format "raw" }}\n'


def make_sounds(folder):
    os.makedirs(folder)
    for name, encoder in SOUND_FILES.items():
        pipeline = ("audiotestsrc num-buffers=12 samplesperbuffer=2000 freq=440 ! audio/x-raw,rate=48000,channels=1"
                    f" ! audioconvert ! audioresample ! {encoder} ! filesink location={os.path.join(folder, name)}")
        subprocess.run(["gst-launch-1.0", "-q", "-e", *pipeline.split()], check=True, timeout=60)


@dd.needs_display
class Sound(PagesTest):
    @classmethod
    def pages_folder(cls):
        cls.served = tempfile.TemporaryDirectory()
        folder = os.path.join(cls.served.name, "pages")
        shutil.copytree(PAGES, folder)
        make_sounds(os.path.join(folder, "game", "sounds"))
        return folder

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.served.cleanup()

    def test_each_format_plays_when_script_alone_asks_through_plain_alsa(self):
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        played = os.path.join(home.name, "played.raw")
        with open(os.path.join(home.name, ".asoundrc"), "w") as f:
            f.write(ASOUNDRC.format(played))
        # No sound server to find: the output is ALSA's.
        self.open_game("sound.html?skey=12", env={"HOME": home.name, "PULSE_SERVER": "unix:/nonexistent"})
        expected = {(fmt, what): value for fmt in SOUND_FORMATS
                    for what, value in (("decoded", "yes"), ("play", "started"), ("ended", "yes"))}
        expected[("webaudio", "context")] = "running"

        def seen():
            return {(r["format"], r["what"]): r["value"] for r in self.page_reports("sound")}
        dd.window_until(lambda: all(key in seen() for key in expected), 60)
        got = seen()
        self.assertEqual({key: got.get(key) for key in expected}, expected, got)
        for fmt in SOUND_FORMATS:
            self.assertIn(got.get((fmt, "can-play")), ("maybe", "probably"), fmt)
        self.assertNotIn("error", {what for _, what in got})
        self.assertTrue(os.path.exists(played) and os.path.getsize(played) > 0, "the sound went out through ALSA")


@contextlib.contextmanager
def busy_machine():
    """Every core kept busy by another program, as on a player's loaded machine."""
    hogs = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(os.cpu_count() or 1)]
    try:
        yield
    finally:
        for hog in hogs:
            hog.kill()
            hog.wait()


@dd.needs_display
class Leaving(PagesTest):
    def close_question(self, client, caption):
        box = gd.question(client.proc.pid, caption)
        self.assertIsNotNone(box, "the close question")
        gd.answer_ok(box[1])

    def click_page_button(self, client, button):
        found = gd.wait_report(self.platform, "game", "button-centre")
        centres = {r["args"][0]: (int(r["args"][1]), int(r["args"][2])) for r in gd.reports(self.platform)
                   if r.get("name") == "button-centre"}
        self.assertIsNotNone(found)
        x, y = centres[button]
        dd.click(GAME_PAGE[0] + x, GAME_PAGE[1] + y)

    def close_button(self, client):
        dd.click(SCREEN[0] + CLOSE_X + 12, 15)
        self.close_question(client, "神域传说")

    def signal_with_the_question_open(self, client):
        dd.click(SCREEN[0] + CLOSE_X + 12, 15)
        self.assertIsNotNone(gd.question(client.proc.pid, "神域传说"), "the close question")
        # The close button let the GM chat page leave before it asked; the page's beacons
        # have their second from then, which a busy machine can use up before a signal
        # that comes at once ends the run. The signal waits for them: the game page is
        # what leaves after it.
        self.assertIsNotNone(gd.wait_report(self.platform, "chat", "unload", 30), "the GM chat page has left")
        client.proc.send_signal(signal.SIGTERM)

    def window_manager_close(self, client):
        dd.xdotool("key", "alt+F4")  # the window has the focus: the page was clicked
        self.assertIsNotNone(gd.question(client.proc.pid, os.path.basename(CLIENT)), "the close question")
        dd.xdotool("key", "shift+Tab", "Return")  # from Cancel, the default, to OK

    def start_window_manager(self):
        desktop = gd.WindowManagerWithPanel()
        self.addCleanup(desktop.stop)
        return desktop

    def test_the_pages_unload_and_their_beacons_arrive_on_every_way_of_closing(self):
        cases = {
            "the close question's OK": self.close_button,
            "the page's close command": lambda client: self.click_page_button(client, "btn-close"),
            "the page's restart command": lambda client: self.click_page_button(client, "btn-restart"),
            "the window manager's close": self.window_manager_close,
            "SIGTERM": lambda client: client.proc.send_signal(signal.SIGTERM),
            "SIGINT": lambda client: client.proc.send_signal(signal.SIGINT),
            "SIGHUP": lambda client: client.proc.send_signal(signal.SIGHUP),
            "SIGTERM with the close question open": self.signal_with_the_question_open,
        }
        for how, close in cases.items():
            with self.subTest(how):
                desktop = self.start_window_manager() if close == self.window_manager_close else None
                # The page asks before it unloads, after a click in it.
                gd.set_ini_value(self.platform.package, "firstUrl",
                                 self.platform.url(gd.DemoPlatformTest.GAME_PATH + "&askleave=1"))
                self.clear_reports()
                client = dd.Program([CLIENT], cwd=self.platform.dir)
                self.addCleanup(client.stop)
                self.assertIsNotNone(gd.wait_report(self.platform, "chat", "load"), "the GM chat page loaded")
                dd.click(800, 600)  # the page has had a click
                # Busy, the page's beacon loads are cancelled with its document while the
                # network process still sends them.
                with busy_machine():
                    close(client)
                    self.assertEqual(client.proc.wait(timeout=30), 0)
                for pid in gd.other_instances(CLIENT, client.proc.pid):
                    os.kill(pid, signal.SIGKILL)
                if desktop:
                    desktop.stop()

                def left():
                    return {(r["page"], r["name"]) for r in gd.reports(self.platform)
                            if r.get("name") in ("pagehide", "unload")}
                expected = {(page, name) for page in ("game", "chat") for name in ("pagehide", "unload")}
                dd.window_until(lambda: left() == expected, 10)
                self.assertEqual(left(), expected)

    def test_a_page_that_never_finishes_leaving_holds_the_end_one_second_at_most(self):
        # Its pagehide request is never answered and its unload handler never ends.
        client = self.open_game("leave_stuck.html?skey=12")
        self.assertIsNotNone(self.pages.reports.wait_for(lambda r: r.get("page") == "stuck", 60), "the page loaded")
        self.assertIsNotNone(gd.wait_report(self.platform, "chat", "load"), "the GM chat page loaded")
        web_processes = web_process_children(client.proc.pid)
        client.proc.send_signal(signal.SIGTERM)
        self.assertEqual(client.proc.wait(timeout=60), 0)
        ended = time.monotonic()
        held = self.pages.requests_to("/hold?from=pagehide")
        self.assertEqual(len(held), 1, "the page was leaving: its request reached the server")
        # The wait for leaving pages starts before the page's request goes out; what
        # follows the wait (the windows' and WebKit's end, the sanitizers' exit) is given
        # LEAVING_END at most.
        self.assertLessEqual(ended - held[0], LEAVING_BOUND + LEAVING_END,
                             "the run ended within the leaving bound of the page's request")
        self.assertTrue(dd.window_until(lambda: not [p for p in web_processes if os.path.exists(f"/proc/{p}")], 30),
                        "the stuck page's web process does not outlive the client")


@dd.needs_display
class MediaDevices(PagesTest):
    def test_media_devices_are_there_and_every_device_and_permission_is_refused_at_once(self):
        # This machine has no camera and no microphone: the refusal must read as one
        # anyway (NotAllowedError), not as a constraint nothing meets.
        self.open_game("devices.html?skey=12")
        expected = {"media-devices": "object", "enumerate": "listed", "notifications": "denied", "position": "denied",
                    "microphone": "NotAllowedError", "camera": "NotAllowedError", "both": "NotAllowedError",
                    "nothing": "TypeError"}

        def seen():
            return {r["what"]: r["value"] for r in self.page_reports("devices")}
        dd.window_until(lambda: len(seen()) == len(expected), 60)
        self.assertEqual(seen(), expected)


@dd.needs_display
class Downloads(PagesTest):
    def test_a_clicked_download_goes_to_the_default_browser_and_one_by_script_is_refused(self):
        desktop = RecordingDesktop()
        self.addCleanup(desktop.scratch.cleanup)
        client = self.open_game("downloads.html?skey=12", env=desktop.env, capture_stderr=True)
        self.assertIsNotNone(self.pages.reports.wait_for(lambda r: r.get("what") == "asked", 60))
        refused = "asked for by script alone"
        for address in ("/colour.html?by=script", "/download.bin?by=script"):
            line = client.wait_error_line(lambda line, a=address: refused in line and a in line, 60)
            self.assertIsNotNone(line, client.error_lines)
            self.pages.open_gate("navigate")  # the page's next request
        # Both links, once the page shows: each click hands its address over.
        self.assertTrue(self.shows((GAME_PAGE[0] + 100, GAME_PAGE[1] + 100), (0xDC, 0xC8, 0x3C), "downloads.png"))
        clicked = [self.pages.url(0, "download.bin?by=click"), self.pages.url(0, "colour.html?by=click")]
        dd.click(GAME_PAGE[0] + 100, GAME_PAGE[1] + 100)
        self.assertEqual(dd.window_until(desktop.opened, 30), clicked[:1])
        dd.click(GAME_PAGE[0] + 100, GAME_PAGE[1] + 250)
        dd.window_until(lambda: len(desktop.opened()) == 2, 30)
        self.assertEqual(desktop.opened(), clicked, "script's requests came first and opened nothing")
        # The recorder requests nothing: what the server saw came from the client. A link
        # with a download attribute goes over from the click; a file the page cannot show
        # is only known to be one from its response.
        self.assertEqual(len(self.pages.requests_to("/colour.html?by=click")), 0,
                         "a download link is handed over without the client requesting it")
        self.assertEqual(len(self.pages.requests_to("/download.bin?by=click")), 1)
        self.assertEqual(len([line for line in client.error_lines if "refused to download" in line]), 2,
                         client.error_lines)
        self.assertIsNone(client.proc.poll())


if __name__ == "__main__":
    unittest.main()
