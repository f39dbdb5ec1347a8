"""The gameclient program's options and its start without an X server: --help and
--version print and exit 0, an unknown option prints the usage on standard error and
exits 2 (none of these needs a display), a plain first argument is the launcher's start
page, and a Wayland session without X ends with one line and a failure status."""

import os
import re
import subprocess
import unittest

from lc_testing import desktop_driver as dd

CLIENT = os.environ.get("LC_CLIENT", "")


def run_without_x(args, **extra):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update(ASAN_OPTIONS="detect_leaks=0", **extra)
    return subprocess.run([CLIENT, *args], capture_output=True, text=True, timeout=60, env=env)


class Options(unittest.TestCase):
    def test_options_as_a_table(self):
        usage = re.compile(r"^Usage: gameclient \[START-URL\]\n.*config\.zip.*XDG_DATA_HOME", re.S)
        cases = [
            # args, status, stdout pattern, stderr pattern
            (["--help"], 0, usage, re.compile(r"^$")),
            (["--version"], 0, re.compile(r"^gameclient \d+\.\d+\.\d+\n$"), re.compile(r"^$")),
            (["--versions"], 2, re.compile(r"^$"),
             re.compile(r"^gameclient: unknown option --versions\nUsage: gameclient", re.S)),
            (["--", "http://127.0.0.1:9/"], 2, re.compile(r"^$"), re.compile(r"^gameclient: unknown option --\n")),
        ]
        for args, status, out, err in cases:
            with self.subTest(args=args):
                run = run_without_x(args)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertRegex(run.stdout, out)
                self.assertRegex(run.stderr, err)

    def test_rendering_prints_the_choice_and_a_variable_the_user_set_wins(self):
        variables = ("WEBKIT_DISABLE_DMABUF_RENDERER",
                     "GAMECLIENT_HARDWARE_ACCELERATION", "GAMECLIENT_WEBGL", "LIBGL_ALWAYS_SOFTWARE")
        # Software GL asked for: the client's own choice for a machine without a GPU.
        chosen = {"LIBGL_ALWAYS_SOFTWARE": "1"}
        cases = [
            # No WebGL under software GL unless a package or the player asks for it.
            (chosen, r"WEBKIT_DISABLE_DMABUF_RENDERER=1\n", r"GAMECLIENT_HARDWARE_ACCELERATION=default\n",
             r"GAMECLIENT_WEBGL=off\n"),
            (dict(chosen, GAMECLIENT_WEBGL="on"), r"GAMECLIENT_WEBGL=on\n"),
            (dict(chosen, WEBKIT_DISABLE_DMABUF_RENDERER="0", GAMECLIENT_HARDWARE_ACCELERATION="never",
                  GAMECLIENT_WEBGL="off"),
             r"GAMECLIENT_HARDWARE_ACCELERATION=never\n", r"^(?!.*WEBKIT_DISABLE_DMABUF_RENDERER)",
             r"GAMECLIENT_WEBGL=off\n"),
        ]
        for env, *patterns in cases:
            with self.subTest(env=env):
                saved = {name: os.environ.pop(name) for name in variables if name in os.environ}
                try:
                    run = run_without_x(["--rendering"], **env)
                finally:
                    os.environ.update(saved)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertRegex(run.stdout, r"^machine: software GL")
                for pattern in patterns:
                    self.assertRegex(run.stdout, re.compile(pattern, re.S))

    def test_wayland_without_x_ends_with_one_line(self):
        run = run_without_x([], WAYLAND_DISPLAY="wayland-0")
        self.assertGreater(run.returncode, 0, "a failure status, not a signal")
        self.assertRegex(run.stderr, r"^gameclient: cannot open an X display \(DISPLAY is not set\);"
                                     r" the client needs X11 or XWayland\n$")
        self.assertEqual(run.stdout, "")


@dd.needs_display
class StartUrl(unittest.TestCase):
    def test_a_plain_first_argument_is_the_launchers_start_page(self):
        platform = dd.DemoPlatform()
        self.addCleanup(platform.stop)
        start = platform.url("/login?account=from_argument")
        client = dd.Program([CLIENT, start], cwd=platform.dir)
        self.addCleanup(client.stop)
        loaded = dd.window_until(lambda: [r for r in platform.get_json("/reports")
                                          if r.get("name") == "load" and r.get("url") == start], 60)
        self.assertTrue(loaded, "the launcher opened the address given as the first argument")
        self.assertIsNone(client.proc.poll())


if __name__ == "__main__":
    unittest.main()
