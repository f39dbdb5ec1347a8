"""The installed client: `cmake --install` to a prefix that is then moved elsewhere runs
on a package that opens the game page at once, the page reaches window.external
through the extension of the moved tree, and the platform requests go through the moved
tree's fetch helper (the GM chat page's address comes from one); `cpack -G DEB` makes a package holding the
program, its fetch helper, the extension, the icons, a valid desktop entry and the configuration package,
with dependencies computed from the binaries and no lintian error."""

import glob
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

from lc_testing import desktop_driver as dd

BUILD = os.environ.get("LC_BUILD_DIR", "")
EXTENSION = "lib/gameclient/webext/liblc_webext.so"
FETCH_HELPER = "lib/gameclient/gameclient-fetch"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def mapping_processes(path):
    """The processes that have the file mapped."""
    found = []
    for maps in glob.glob("/proc/[0-9]*/maps"):
        try:
            with open(maps, encoding="utf-8", errors="replace") as f:
                if path in f.read():
                    found.append(maps.split("/")[2])
        except OSError:
            pass  # gone meanwhile, or not ours to read
    return found


class InstalledTree(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = scratch.name

    @dd.needs_display
    def test_a_moved_tree_finds_its_extension(self):
        first = os.path.join(self.scratch, "first")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", first], check=True, capture_output=True)
        moved = os.path.join(self.scratch, "elsewhere", "moved")
        os.makedirs(os.path.dirname(moved))
        shutil.move(first, moved)
        self.assertTrue(os.path.isfile(os.path.join(moved, EXTENSION)))
        self.assertTrue(os.access(os.path.join(moved, FETCH_HELPER), os.X_OK))
        self.assertTrue(os.path.isfile(os.path.join(moved, "share/gameclient/config.zip")))

        platform = dd.DemoPlatform(first_path="/game/play?server=12&skey=12&uid=7&call=Is360Game")
        self.addCleanup(platform.stop)
        client = dd.Program([os.path.join(moved, "bin/gameclient")], cwd=platform.dir,
                            env={"XDG_DATA_HOME": os.path.join(self.scratch, "data"),
                                 "XDG_CACHE_HOME": os.path.join(self.scratch, "cache")})
        self.addCleanup(client.stop)
        calls = dd.window_until(lambda: [r["name"] for r in platform.get_json("/reports")
                                         if r.get("name", "").endswith(":Is360Game")], 90)
        self.assertEqual(calls, ["call:Is360Game"], "the game page reached window.external")
        self.assertTrue(mapping_processes(os.path.join(moved, EXTENSION)), "the moved tree's extension is loaded")
        self.assertFalse(mapping_processes(os.path.join(BUILD, "webext")), "not the build tree's")
        # A client outside the build tree never uses the tree's helper: the chat address
        # the platform named was fetched by the moved one.
        chat = dd.window_until(lambda: [r for r in platform.get_json("/reports")
                                        if r.get("page") == "chat" and r.get("name") == "load"], 90)
        self.assertTrue(chat, "the GM chat page, whose address a platform request gave, loaded")

    def test_the_debian_package(self):
        subprocess.run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", "DEB",
                        "-B", self.scratch], check=True, capture_output=True, cwd=BUILD)
        debs = glob.glob(os.path.join(self.scratch, "gameclient_*.deb"))
        self.assertEqual(len(debs), 1, os.listdir(self.scratch))
        root = os.path.join(self.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True)
        for path in ("usr/bin/gameclient", "usr/bin/gameclient-package-tool", "usr/" + EXTENSION, "usr/" + FETCH_HELPER,
                     "usr/share/gameclient/config.zip", "usr/share/icons/hicolor/scalable/apps/gameclient.svg"):
            with self.subTest(path=path):
                self.assertTrue(os.path.isfile(os.path.join(root, path)))
        for size in ICON_SIZES:
            with self.subTest(icon=size):
                icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/gameclient.png")
                self.assertEqual(png_size(icon), (size, size))

        entry = os.path.join(root, "usr/share/applications/gameclient.desktop")
        check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((check.returncode, check.stdout), (0, ""))
        with open(entry, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertIn("Exec=/usr/bin/gameclient", lines)
        self.assertIn("Path=/usr/share/gameclient", lines)

        depends = subprocess.run(["dpkg-deb", "-f", debs[0], "Depends"], check=True, capture_output=True,
                                 text=True).stdout
        for library in ("libwebkit2gtk-4.1-0", "libgtk-3-0", "libcurl4", "gstreamer1.0-libav",
                        "gstreamer1.0-plugins-good", "gstreamer1.0-plugins-base", "gstreamer1.0-alsa",
                        "gstreamer1.0-pulseaudio"):
            with self.subTest(depends=library):
                self.assertIn(library, depends)
        lint = subprocess.run(["lintian", "--fail-on", "error", debs[0]], capture_output=True, text=True)
        self.assertEqual(lint.returncode, 0, lint.stdout + lint.stderr)


if __name__ == "__main__":
    unittest.main()
