"""End-to-end tests of the embedded browser: the real WebKitGTK view in a real window
(the browser test host), pages served on loopback from three ports (the game page's,
the game frame's and an advertiser's), the script bridge both ways, and the host's
page policies (no context menu, no scrolling by keys, no text selection).

Usage: test_browser.py --host PATH --pages DIR [unittest arguments]"""

import json
import os
import signal
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

from lc_testing import desktop_driver as dd
from lc_testing.loopback_pages import LoopbackPages
from lc_testing.proc_tree import web_process_children

HOST = None
PAGES_DIR = None
GREEN = (0, 128, 0)
BLUE = (0, 0, 255)
# The game frame carries it in its path; third-party frames put it into their query.
MAXHEADER = "/game_frame.html"
# Time for the display to show (or not show) what an input has caused, before a
# screenshot looks at it. The input itself is confirmed by the page first.
SETTLE = 0.7


@dd.needs_display
class BrowserTest(unittest.TestCase):
    def setUp(self):
        self.pages = LoopbackPages(PAGES_DIR).start()
        self.host = None

    def tearDown(self):
        if self.host:
            self.assertEqual(self.host.stop(), 0, "the host ended badly:\n" + "\n".join(self.host.lines))
        self.pages.stop()

    def start_host(self, url, *flags, capture_stderr=False, env_extra=None):
        env = os.environ.copy()
        env.setdefault("WEBKIT_DISABLE_DMABUF_RENDERER", "1")
        env.update(env_extra or {})
        self.host = dd.Program([HOST, "--url", url, *flags], env=env, capture_stderr=capture_stderr,
                               quit_command="quit")
        self.assertIsNotNone(self.host.find_line(lambda l: l == "READY"), "host did not start")

    def game_url(self):
        return self.pages.url(0, "game_top.html?b=%d&c=%d" % (self.pages.ports[1], self.pages.ports[2]))

    def start_game(self, *flags):
        self.start_host(self.game_url(), "--bridge", *flags)
        self.wait_line(lambda l: l.startswith("DOC top") and "game_top.html" in l)

    def wait_line(self, predicate, what="line"):
        line = self.host.find_line(predicate)
        self.assertIsNotNone(line, "no %s in:\n%s" % (what, "\n".join(self.host.lines)))
        return line

    def wait_report(self, **fields):
        found = self.pages.reports.wait_for(lambda r: all(r.get(k) == v for k, v in fields.items()))
        self.assertIsNotNone(found, "no report %s in %s" % (fields, self.pages.reports.all()))
        return found

    def page_state(self):
        self._token = getattr(self, "_token", 0) + 1
        self.host.send("invoke reportState %d" % self._token)
        return self.wait_report(fn="state", token=str(self._token))

    def last_error(self):
        mark = self.host.mark()
        self.host.send("lasterror")
        line = self.host.find_line(lambda l: l.startswith("LASTERROR"), start=mark)
        self.assertIsNotNone(line, "no LASTERROR")
        return line[len("LASTERROR "):]


class ScriptBridgeTest(BrowserTest):
    def test_page_and_cross_origin_game_frame_call_all_four_methods(self):
        self.start_game("--maxheader", MAXHEADER)
        expected = [
            'CALL JsCallClient 100 BSTR:"top" I4:7 R8:1.5 BOOL:true NULL EMPTY DISPATCH',
            'CALL getGsName 101 BSTR:"GM-top"',
            "CALL getNewMsg 102",
            "CALL Is360Game 103 R8:2.14748e+09",
            'CALL JsCallClient 100 BSTR:"frame" I4:42 R8:-0.25 BOOL:false',
            'CALL getGsName 101 BSTR:"GM-frame"',
            'CALL getNewMsg 102 BSTR:"x"',
            "CALL Is360Game 103",
            'CALL JsCallClient 100 BSTR:"same"',
        ]
        for line in expected:
            self.wait_line(lambda l, line=line: l == line, line)
        # Frames complete before the page that holds them.
        docs = [l for l in self.host.lines if l.startswith("DOC")]
        frame_index = next(i for i, l in enumerate(docs) if "game_frame.html" in l)
        top_index = next(i for i, l in enumerate(docs) if l.startswith("DOC top") and "game_top.html" in l)
        self.assertLess(frame_index, top_index)
        self.assertTrue(docs[frame_index].startswith("DOC frame"))

    def test_advertising_frame_has_no_external(self):
        self.start_game("--maxheader", MAXHEADER)
        self.assertEqual(self.wait_report(who="ad", external="undefined")["external"], "undefined")
        self.wait_report(who="ad", threw="TypeError")
        self.wait_report(who="same", external="object")
        self.wait_report(who="frame", external="object")
        self.assertFalse([l for l in self.host.lines if l.startswith('CALL JsCallClient 100 BSTR:"1"')])

    def test_client_calls_functions_of_the_attached_frame(self):
        self.start_game("--maxheader", MAXHEADER)
        self.wait_line(lambda l: l.startswith("DOC frame") and "game_frame.html" in l)
        self.host.send("clientjs 2 10 20 0")
        self.host.send("invoke isReady")
        self.assertEqual(json.loads(self.wait_report(who="frame", fn="clientCallJs")["args"]), ["2", "10", "20", "0"])
        self.assertEqual(json.loads(self.wait_report(who="frame", fn="isReady")["args"]), [])
        # A function declared with const is found too.
        self.host.send("invoke constFunction")
        self.wait_report(who="frame", fn="constFunction")
        self.assertFalse([r for r in self.pages.reports.all() if r.get("who") == "top" and "fn" in r])

    def test_missing_function_is_recorded_and_throwing_one_is_not(self):
        self.start_game("--maxheader", MAXHEADER)
        self.wait_line(lambda l: l.startswith("DOC frame") and "game_frame.html" in l)
        self.host.send("invoke throwing")
        self.host.send("invoke isReady")
        self.wait_report(who="frame", fn="isReady")
        self.assertEqual(self.last_error(), "")
        self.host.send("invoke noSuchFunction")
        deadline = time.monotonic() + 15
        while self.last_error() == "" and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.last_error(), "JSCall Error:\\nUnknown name.")

    def test_quitting_with_calls_on_their_way(self):
        self.start_game("--maxheader", MAXHEADER)
        self.wait_line(lambda l: l.startswith("DOC frame") and "game_frame.html" in l)
        for _ in range(20):
            self.host.send("invoke isReady")
        self.host.send("quit")
        self.wait_line(lambda l: l == "BYE", "BYE")

    def test_launcher_style_view_has_no_external(self):
        self.start_host(self.pages.url(0, "launcher.html"))
        self.wait_report(who="launcher", external="undefined")
        self.wait_line(lambda l: l.startswith("DOC top") and "launcher.html" in l)
        self.assertFalse([l for l in self.host.lines if l.startswith("CALL")])

    def test_launcher_style_view_reports_its_frames_before_their_page(self):
        self.start_host(self.game_url())
        top = self.wait_line(lambda l: l.startswith("DOC top") and "game_top.html" in l)
        docs = [l for l in self.host.lines if l.startswith("DOC")]
        frames = [l for l in docs[:docs.index(top)] if l.startswith("DOC frame")]
        for name in ("game_frame.html", "ad_frame.html", "same_frame.html"):
            self.assertTrue([l for l in frames if name in l], "%s before the page in %s" % (name, docs))
        for who in ("top", "frame", "ad", "same"):
            self.wait_report(who=who, external="undefined")
        self.assertFalse([l for l in self.host.lines if l.startswith("CALL")])

    def test_login_cookie_of_the_launcher_view_reaches_the_game_view(self):
        self.start_host("about:blank", "--bridge", "--launcher-url", self.pages.url(0, "cookie.html?set"))
        self.wait_report(who="cookie", view="set", cookie="login=player42")
        self.host.send("navigate " + self.pages.url(0, "cookie.html?get"))
        self.wait_report(who="cookie", view="get", cookie="login=player42")


class HostilePageTest(BrowserTest):
    """Pages that try to reach or swamp the client through window.external."""

    def test_frame_with_the_marker_after_its_path_gets_no_external(self):
        url = self.pages.url(0, "game_top.html?b=%d&h=%d" % (self.pages.ports[1], self.pages.ports[2]))
        self.start_host(url, "--bridge", "--maxheader", MAXHEADER)
        self.wait_report(who="frame", external="object")  # the marker in the path still counts
        for who in ("query", "fragment"):
            self.wait_report(who=who, external="undefined")
            self.wait_report(who=who, threw="TypeError")
        self.wait_line(lambda l: l == 'CALL JsCallClient 100 BSTR:"same"', "the same-origin frame's call")
        self.assertFalse([l for l in self.host.lines if l.startswith('CALL JsCallClient 100 BSTR:"1"')])

    def test_flood_and_oversized_arguments_never_reach_the_client(self):
        self.start_host(self.pages.url(0, "flood.html?n=400000"), "--bridge", "--maxheader", "flood.html",
                        capture_stderr=True)
        self.wait_report(who="flood", done="1")
        # The client answers a command given after the flood (within the usual wait).
        mark = self.host.mark()
        self.host.send("lasterror")
        self.assertIsNotNone(self.host.find_line(lambda l: l.startswith("LASTERROR"), start=mark),
                             "the client did not answer after the flood")
        calls = self.host.lines[:mark]
        self.assertTrue([l for l in calls if l.startswith('CALL JsCallClient 100 BSTR:"cap" BSTR:"yyy')])
        self.assertFalse([l for l in calls if 'BSTR:"big"' in l])
        self.assertLess(len([l for l in calls if l.startswith("CALL getNewMsg")]), 400000 // 10)
        dropped = self.host.wait_error_line(lambda l: "calls dropped" in l)
        self.assertIsNotNone(dropped, "no line on standard error: %s" % self.host.error_lines[-20:])
        self.assertIsNotNone(self.host.wait_error_line(lambda l: "1 refused" in l), dropped)
        # An ordinary call afterwards still arrives. A script is invoked in a complete
        # document only; on a busy machine the flood's document completes well after its
        # report.
        self.wait_line(lambda l: l.startswith("DOC top") and "flood.html" in l, "the flood page's completion")
        self.host.send("invoke callAgain")
        self.wait_line(lambda l: l == 'CALL JsCallClient 100 BSTR:"after"', "the call after the flood")




class BrowserFailureTest(BrowserTest):
    """What the browser does when the network, the page's process or a response fails."""

    def wait_error(self, predicate, what):
        line = self.host.wait_error_line(predicate)
        self.assertIsNotNone(line, "no %s on standard error: %s" % (what, self.host.error_lines[-20:]))
        return line

    def test_failed_load_shows_the_clients_page_whose_link_loads_it_again(self):
        port = dd.free_port()
        url = "http://127.0.0.1:%d/launcher.html" % port
        self.start_host(url, capture_stderr=True)
        self.wait_error(lambda l: l.startswith("browser: loading %s failed" % url) and "无法连接到服务器" in l,
                        "the failure")
        self.wait_line(lambda l: l.startswith("DOC top") and l.endswith(" " + url), "the error page")
        late = LoopbackPages(PAGES_DIR, ports=[port]).start()
        try:
            dd.xdotool("mousemove", 600, 500, "click", 1)
            dd.xdotool("key", "Tab", "Return")
            found = late.reports.wait_for(lambda r: r.get("who") == "launcher")
            self.assertIsNotNone(found, "the retry link did not load the page")
        finally:
            late.stop()

    def test_untrusted_certificate_is_refused_with_the_clients_page(self):
        with tempfile.TemporaryDirectory() as folder:
            key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                            "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                           check=True, capture_output=True)
            tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            tls.load_cert_chain(cert, key)
            secure = LoopbackPages(PAGES_DIR, port_count=1, tls=tls).start()
            try:
                url = "https://127.0.0.1:%d/launcher.html" % secure.ports[0]
                self.start_host(url, capture_stderr=True)
                self.wait_error(lambda l: l.startswith("browser: loading %s failed" % url) and "证书" in l,
                                "the certificate failure")
                self.wait_line(lambda l: l.startswith("DOC top") and l.endswith(" " + url), "the error page")
                self.assertEqual(secure.reports.all(), [], "the page loaded over an untrusted certificate")
            finally:
                secure.stop()

    def test_response_that_cannot_be_shown_is_not_downloaded(self):
        self.start_host(self.pages.url(0, "colour.html"), capture_stderr=True)
        self.wait_line(lambda l: l.startswith("DOC top") and "colour.html" in l)
        download = self.pages.url(0, "download.bin")
        self.host.send("navigate " + download)
        self.wait_error(lambda l: l.startswith("browser: refused to download " + download), "the refusal")
        # No error page for a refusal, and the browser goes on working.
        self.host.send("navigate " + self.pages.url(0, "launcher.html"))
        self.wait_report(who="launcher")
        self.assertFalse([l for l in self.host.error_lines if "loading" in l and "failed" in l])

    def test_exception_in_a_gui_task_is_written_to_stderr_and_the_client_goes_on(self):
        self.start_host("about:blank", capture_stderr=True)
        self.host.send("throw")
        self.wait_error(lambda l: l == "uncaught exception in a task handed to the GUI thread: thrown by the test",
                        "the exception")
        self.assertIsNotNone(self.host.find_line(lambda l: l.startswith("LASTERROR"), start=self.send_marker()))

    def send_marker(self):
        mark = self.host.mark()
        self.host.send("lasterror")
        return mark

    def test_developer_variable_writes_page_console_to_stderr(self):
        self.start_host(self.pages.url(0, "console.html"), "--bridge", capture_stderr=True,
                        env_extra={"GAMECLIENT_WEB_DEVELOPER": "1"})
        self.wait_error(lambda l: l.startswith("page console:") and "hello from the page" in l, "the console line")

    def test_ended_web_process_is_reloaded_once_then_reported_to_the_owner(self):
        self.start_host(self.pages.url(0, "launcher.html"), capture_stderr=True)
        self.wait_report(who="launcher")
        for round in (1, 2):
            processes = web_process_children(self.host.proc.pid)
            self.assertTrue(processes, "no web process")
            for pid in processes:
                os.kill(pid, signal.SIGKILL)
            self.wait_error(lambda l: "crashed" in l and len([e for e in self.host.error_lines if "crashed" in e]) >= round,
                            "the crash")
            if round == 1:
                self.wait_error(lambda l: l == "browser: reloading the page once", "the reload")
                found = self.pages.reports.wait_for(
                    lambda r, n=[0]: r.get("who") == "launcher" and len(
                        [x for x in self.pages.reports.all() if x.get("who") == "launcher"]) >= 2)
                self.assertIsNotNone(found, "the page was not reloaded")
        self.wait_line(lambda l: l == "GONE 170", "the owner's notice")


class PagePolicyTest(BrowserTest):
    """The host's look and feel, against the engine's defaults as a control."""

    MENU_REGION = (560, 380, 200, 200)  # below and right of the click: where a menu opens

    def right_click(self, *flags):
        self.start_game("--maxheader", MAXHEADER, *flags)
        self.assertEqual(dd.count_colour(dd.region_pixels(*self.MENU_REGION), GREEN), 200 * 200)
        dd.xdotool("mousemove", 550, 370, "click", 3)
        self.wait_report(who="top", event="contextmenu")

    def menu_shown(self):
        return dd.count_colour(dd.region_pixels(*self.MENU_REGION), GREEN) < 200 * 200

    def test_right_click_shows_no_menu(self):
        self.right_click()
        # The marker: a left click reaches the page. An open menu holds the pointer and
        # would take the click for itself.
        dd.xdotool("click", 1)
        self.wait_report(who="top", event="mousedown", button="0")
        self.assertFalse(self.menu_shown())

    def test_right_click_control_shows_the_engines_menu(self):
        self.right_click("--no-controller")
        deadline = time.monotonic() + 15
        while not self.menu_shown() and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertTrue(self.menu_shown(), "no menu within the deadline")
        dd.xdotool("key", "Escape")

    def test_owner_takes_right_buttons_before_the_page(self):
        self.start_game("--maxheader", "", "--take-right")
        dd.xdotool("mousemove", 550, 370, "click", 1)
        self.wait_report(who="top", event="mousedown", button="0")
        dd.xdotool("keydown", "shift", "click", 3, "keyup", "shift")
        self.wait_line(lambda l: l.startswith("MOUSE 3 down 550 370") and int(l.split()[-1]) & 4, "right down")
        self.wait_line(lambda l: l.startswith("MOUSE 3 up 550 370"), "right up")
        self.page_state()  # the page has handled everything sent before
        self.assertFalse([r for r in self.pages.reports.all() if r.get("button") == "2" or
                          r.get("event") == "contextmenu"])

    def scroll_after_page_down(self, *flags):
        self.start_game("--maxheader", "", *flags)
        dd.xdotool("mousemove", 600, 450, "click", 1)
        dd.xdotool("key", "Next")
        self.wait_report(who="top", event="keydown", key="PageDown")
        time.sleep(SETTLE)  # smooth scrolling, where the page scrolls at all
        return int(self.page_state()["scrollY"])

    def frame_scroll_after_page_down(self, *flags):
        self.start_game("--maxheader", MAXHEADER, *flags)
        self.wait_line(lambda l: l.startswith("DOC frame") and "game_frame.html" in l)
        dd.xdotool("mousemove", 100, 200, "click", 1)  # into the cross-origin game frame
        dd.xdotool("key", "Next")
        return int(self.wait_report(who="frame", event="keydown", key="PageDown")["scrollY"])

    def test_page_down_does_not_scroll_a_cross_origin_frame(self):
        self.assertEqual(self.frame_scroll_after_page_down(), 0)

    def test_page_down_control_scrolls_the_frame(self):
        self.assertGreater(self.frame_scroll_after_page_down("--no-controller"), 0)

    def test_page_down_does_not_scroll(self):
        self.assertEqual(self.scroll_after_page_down(), 0)

    def test_page_down_control_scrolls(self):
        self.assertGreater(self.scroll_after_page_down("--no-controller"), 0)

    def selections(self, *flags):
        """The page's selected text after a drag over its text, and the length selected
        in its input field after a double click on a word there."""
        self.start_game("--maxheader", "", *flags)
        dd.xdotool("mousemove", 25, 45, "mousedown", 1)
        dd.xdotool("mousemove", 300, 50)
        dd.xdotool("mousemove", 500, 50, "mouseup", 1)
        time.sleep(SETTLE)
        text = self.page_state()["sel"]
        dd.xdotool("mousemove", 120, 120, "click", "--repeat", 2, "--delay", 80, 1)
        time.sleep(SETTLE)
        return text, int(self.page_state()["fieldSel"])

    def test_text_cannot_be_selected_outside_form_fields(self):
        text, field = self.selections()
        self.assertEqual(text, "")
        self.assertGreater(field, 0)

    def test_text_selection_control_selects(self):
        text, _ = self.selections("--no-controller")
        self.assertIn("Select", text)


class RedrawTest(BrowserTest):
    def wait_colour(self, rgb, present=True, region=(200, 200, 100, 100)):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if (dd.count_colour(dd.region_pixels(*region), rgb) == region[2] * region[3]) == present:
                return True
            time.sleep(0.2)
        return False

    def test_nothing_of_the_page_is_drawn_with_redraw_off(self):
        self.start_host(self.pages.url(0, "colour.html"), "--bridge", "--maxheader", "colour", "--hidden")
        self.wait_line(lambda l: l.startswith("DOC top") and "colour.html" in l)
        self.assertTrue(self.wait_colour(GREEN), "the page was not revealed")
        # A page area smaller than the host: the host is black around it.
        self.host.send("size 400 300")
        self.assertTrue(self.wait_colour((0, 0, 0), region=(500, 400, 100, 100)), "no black around the page")
        self.assertTrue(self.wait_colour(GREEN, region=(100, 100, 100, 100)))
        self.host.send("size 800 600")
        self.assertTrue(self.wait_colour(GREEN))
        self.host.send("redraw off")
        self.host.send("invoke setColour blue")
        self.wait_report(who="colour", colour="blue")
        time.sleep(SETTLE)
        self.assertEqual(dd.count_colour(dd.region_pixels(0, 0, 800, 600), BLUE), 0)
        self.host.send("redraw on")
        self.assertTrue(self.wait_colour(BLUE), "the page did not show again")


def main():
    global HOST, PAGES_DIR
    args = sys.argv[1:]
    rest = []
    while args:
        a = args.pop(0)
        if a == "--host":
            HOST = args.pop(0)
        elif a == "--pages":
            PAGES_DIR = args.pop(0)
        else:
            rest.append(a)
    if not HOST or not PAGES_DIR:
        print(__doc__)
        return 2
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
