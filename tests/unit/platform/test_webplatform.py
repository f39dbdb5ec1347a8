"""Tests of the loopback web platform (tools/webplatform): package reading, the three
platform requests with their sign check, the pages, and a clean stop."""

import hashlib
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import zipfile

import package_settings  # tools/webplatform, on the PYTHONPATH the test runner sets

WEBPLATFORM_DIR = os.path.dirname(os.path.abspath(package_settings.__file__))

# Direct connections only: the server is on loopback.
OPENER = urllib.request.build_opener(urllib.request.ProxyHandler({}))

PACKAGE_KEY = "包里的密钥-42"
CG_TXT = f"""; 配置
[Global]
title=演示游戏
urlplatform = http://127.0.0.1:18080/api/platform
sign={PACKAGE_KEY}
gameheader=/game/play?
serverindexheader=server=
maxheader=/game/
[gamebutton]
type=5
"""


def make_package(directory, text, encoding="utf-8", bom=False):
    path = os.path.join(directory, "config.zip")
    raw = (b"\xef\xbb\xbf" if bom else b"") + text.encode(encoding)
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr("config/cg.txt", raw)
    return path


def sign(platform, gkey, skey, type_digit, key):
    return hashlib.md5(f"{platform}{gkey}{skey}{type_digit}#{key}".encode()).hexdigest()


def fetch(url):
    with OPENER.open(url, timeout=10) as reply:
        return reply.status, reply.read().decode("utf-8")


def fetch_json(url):
    return json.loads(fetch(url)[1])


def start_platform(*options):
    """The platform on free ports with `options`: (process, its output up to ready, base
    address, frame port)."""
    process = subprocess.Popen(
        [sys.executable, os.path.join(WEBPLATFORM_DIR, "webplatform.py"), "--port", "0", *options],
        stdout=subprocess.PIPE, text=True, encoding="utf-8")
    lines = []
    for line in process.stdout:
        lines.append(line)
        if line.startswith("webplatform: ready"):
            break
    output = "".join(lines)
    ports = re.search(r"serving http://127\.0\.0\.1:(\d+)/ and http://127\.0\.0\.1:(\d+)/", output)
    if not ports:
        process.kill()
        raise RuntimeError("web platform did not start: " + output)
    return process, output, f"http://127.0.0.1:{ports.group(1)}", ports.group(2)


def stop_platform(process):
    if process.poll() is None:
        process.kill()
        process.wait()
    process.stdout.close()


class PackageSettingsTest(unittest.TestCase):
    def test_reads_global_keys_with_bom_and_any_section_case(self):
        with tempfile.TemporaryDirectory() as directory:
            settings = package_settings.load_package(make_package(directory, CG_TXT, bom=True))
        self.assertEqual(settings.urlplatform, "http://127.0.0.1:18080/api/platform")
        self.assertEqual(settings.sign, PACKAGE_KEY)
        self.assertEqual(settings.gameheader, "/game/play?")
        self.assertEqual(settings.serverindexheader, "server=")
        self.assertEqual(settings.maxheader, "/game/")

    def test_reads_gb18030_when_not_utf8(self):
        with tempfile.TemporaryDirectory() as directory:
            path = make_package(directory, CG_TXT, encoding="gb18030")
            self.assertEqual(package_settings.load_package(path).sign, PACKAGE_KEY)

    def test_signing_key_is_not_in_the_settings_text(self):
        with tempfile.TemporaryDirectory() as directory:
            settings = package_settings.load_package(make_package(directory, CG_TXT))
        self.assertNotIn(PACKAGE_KEY, repr(settings))


class WebPlatformServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        package = make_package(cls.directory.name, CG_TXT)
        cls.process, cls.output, cls.base, cls.frame_port = start_platform("--package", package)

    @classmethod
    def tearDownClass(cls):
        stop_platform(cls.process)
        cls.directory.cleanup()

    def signed(self, type_digit, key):
        s = sign("demo", "g7", "s12", type_digit, key)
        return (f"{self.base}/api/platform?platform=demo&gkey=g7&skey=s12"
                f"&type={type_digit}&sign={s}")

    def test_user_name_request_needs_the_packages_signature(self):
        self.assertEqual(fetch_json(self.signed("1", PACKAGE_KEY)),
                         {"errno": "0", "data": {"user_name": "玩家七号"}})
        refused = fetch_json(self.signed("1", "demo-signing-key"))
        self.assertNotEqual(refused["errno"], "0")
        self.assertNotIn("data", refused)

    def test_gs_chat_request_signs_with_digit_2(self):
        reply = fetch_json(self.signed("2", PACKAGE_KEY))
        self.assertEqual(reply["data"]["gsurl"], f"{self.base}/gm/chat")
        # A type-1 sign does not pass for type 2.
        wrong = self.signed("1", PACKAGE_KEY).replace("type=1", "type=2")
        self.assertNotIn("data", fetch_json(wrong))

    def test_server_name_request(self):
        self.assertEqual(fetch_json(f"{self.base}/api/platform12"),
                         {"error": 0, "servername": "双线12服·青龙"})
        self.assertNotIn("servername", fetch_json(f"{self.base}/api/platform"))

    def test_login_page_links_to_the_game_address(self):
        _, page = fetch(f"{self.base}/login?account=%E6%B5%8B%E8%AF%95")
        self.assertIn('<input type="text" id="account" name="account"', page)
        self.assertIn(f'href="{self.base}/game/play?server=12&amp;skey=12&amp;uid=7"', page)
        self.assertIn("欢迎，测试", page)

    def test_game_page_defines_page_functions_and_calls_external(self):
        _, page = fetch(f"{self.base}/game/play?server=12&skey=12&uid=7")
        for text in ("function clientCallJs(", "function isReady(", "window.__calls",
                     'id="log"', "JsCallClient", "getGsName", "getNewMsg", "Is360Game",
                     "typeof ext === 'undefined'", "双线12服·青龙"):
            self.assertIn(text, page)

    def test_framed_page_puts_the_game_in_a_cross_origin_frame(self):
        _, page = fetch(f"{self.base}/framed?server=12&skey=12&uid=7")
        frame = f"http://127.0.0.1:{self.frame_port}/game/frame?server=12&amp;skey=12&amp;uid=7"
        self.assertIn(f'src="{frame}"', page)
        self.assertIn(f'src="http://localhost:{self.frame_port}/ad"', page)
        self.assertNotIn("/game/", f"{self.base}/framed")  # the top page lacks maxheader
        status, inner = fetch(frame.replace("&amp;", "&"))
        self.assertEqual(status, 200)
        self.assertIn("function clientCallJs(", inner)

    def test_gm_chat_page_names_the_gm_and_announces_messages(self):
        _, page = fetch(f"{self.base}/gm/chat")
        self.assertIn("lcCallClient('getGsName', LC_GM)", page)
        self.assertIn('var LC_GM = "客服小美"', page)
        self.assertIn("lcCallClient('getNewMsg')", page)

    def test_pages_report_back(self):
        request = urllib.request.Request(
            f"{self.base}/report", data=b'{"page":"game","name":"isReady","args":[]}',
            method="POST")
        with OPENER.open(request, timeout=10) as reply:
            self.assertEqual(reply.status, 204)
        before = time.time()
        reports = fetch_json(f"{self.base}/reports")
        received = [r.pop("received") for r in reports]
        self.assertIn({"origin": "platform", "page": "game", "name": "isReady", "args": []}, reports)
        self.assertTrue(all(before - 60 < t <= time.time() for t in received), "stamped when they arrive")

    def test_output_lists_addresses_but_never_the_key(self):
        self.assertIn(f"{self.base}/login", self.output)
        self.assertNotIn(PACKAGE_KEY, self.output)

    def test_z_stops_cleanly_on_sigterm(self):
        # Named to run last in this class.
        self.process.send_signal(signal.SIGTERM)
        self.assertEqual(self.process.wait(timeout=10), 0)
        self.assertIn("webplatform: stopped", self.process.stdout.read())


class StaticFolderTest(unittest.TestCase):
    """--static PREFIX=FOLDER: the benchmark's engine pages and the engines' files."""

    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        root = cls.directory.name
        cls.pages, cls.lib = os.path.join(root, "pages"), os.path.join(root, "lib")
        os.makedirs(os.path.join(cls.lib, "engine", "build"))
        os.makedirs(cls.pages)
        files = {os.path.join(cls.pages, "pixi.html"): "<p>页面</p>",
                 os.path.join(cls.lib, "engine", "build", "engine.module.js"): "export const a = 1;",
                 os.path.join(cls.lib, "engine", "build", "engine.mjs"): "export const b = 2;",
                 os.path.join(root, "secret.txt"): "outside"}
        for path, text in files.items():
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        os.symlink(os.path.join(root, "secret.txt"), os.path.join(cls.pages, "link.txt"))
        cls.process, _, cls.base, _ = start_platform(
            "--static", f"/game/bench/={cls.pages}", "--static", f"/game/bench/lib/={cls.lib}")

    @classmethod
    def tearDownClass(cls):
        stop_platform(cls.process)
        cls.directory.cleanup()

    def status_type_body(self, path):
        try:
            with OPENER.open(self.base + path, timeout=10) as reply:
                return reply.status, reply.headers.get("Content-Type"), reply.read().decode("utf-8")
        except urllib.error.HTTPError as error:
            return error.code, None, None

    def test_serves_the_folders_files_with_their_types(self):
        cases = [
            ("/game/bench/pixi.html", "text/html; charset=utf-8", "<p>页面</p>"),
            ("/game/bench/lib/engine/build/engine.module.js", "text/javascript; charset=utf-8",
             "export const a = 1;"),
            ("/game/bench/lib/engine/build/engine.mjs", "text/javascript; charset=utf-8", "export const b = 2;"),
        ]
        for path, kind, body in cases:
            self.assertEqual(self.status_type_body(path), (200, kind, body), path)

    def test_refuses_what_is_outside_its_folder_or_missing(self):
        for path in ("/game/bench/../secret.txt", "/game/bench/%2e%2e/secret.txt",
                     "/game/bench/lib/..%2f..%2fsecret.txt", "/game/bench/link.txt",
                     "/game/bench/lib/", "/game/bench/absent.html", "/game/other/pixi.html"):
            self.assertEqual(self.status_type_body(path)[0], 404, path)

    def test_serves_the_recorder_for_its_pages(self):
        status, kind, body = self.status_type_body("/static/recorder.js")
        self.assertEqual((status, kind), (200, "text/javascript; charset=utf-8"))
        self.assertIn("function lcRecord(", body)
        self.assertIn("lcRecord('load', [])", body)


if __name__ == "__main__":
    unittest.main()
