"""The programs the side-by-side benchmark starts, each on one address of the loopback
platform: the client (game window at once from a firstUrl package, or the launcher
handing off to it), another build of the client when one is given (its start-up only),
bench/bare_webview and Debian's chromium in app mode."""

import os
import shutil
import subprocess
import tempfile

CHROMIUM = "/usr/bin/chromium"
# The X screen of scripts/with-display.sh; every program gets a window of this size.
WIDTH, HEIGHT = 1600, 900


def chromium_installed():
    return os.access(CHROMIUM, os.X_OK)


class Launch:
    """What to exec, where and with which environment; `scratch` is removed after the run."""

    def __init__(self, argv, cwd, env, scratch):
        self.argv, self.cwd, self.env, self.scratch = argv, cwd, env, scratch

    def cleanup(self):
        for path in self.scratch:
            shutil.rmtree(path, ignore_errors=True)


def fresh_env(extra):
    """The harness's environment with a new HOME and no XDG folders of the caller's, so
    nothing of an earlier launch (caches, cookies, profiles) is reused."""
    home = tempfile.mkdtemp(prefix="bench-home-")
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_") or k == "XDG_RUNTIME_DIR"}
    env.update(HOME=home, NO_AT_BRIDGE="1")
    env.update(extra)
    return env, home


def rendering_variables(client):
    """The WebKit variables the client sets on this machine (`gameclient --rendering`),
    given to the bare program so that both render the same way."""
    out = subprocess.run([client, "--rendering"], capture_output=True, text=True, check=True).stdout
    pairs = (line.split("=", 1) for line in out.splitlines() if "=" in line)
    return {name: value for name, value in pairs if name.startswith("WEBKIT_")}


class Programs:
    def __init__(self, args, base):
        self.args = args
        self.base = base
        self.bare_env = rendering_variables(args.client)

    def _client_package(self, folder, first_url):
        options = [self.args.demo_tool, "--out", os.path.join(folder, "config.zip"),
                   "--platform-port", str(self.base.rsplit(":", 1)[1])]
        if first_url:
            options += ["--first-url", first_url]
        subprocess.run(options, check=True, stdout=subprocess.DEVNULL)

    def launch(self, program, url, env_extra):
        """The Launch of `program` on `url` (for client-handoff, the launcher's start
        address; the page sends it on to the game)."""
        env, home = fresh_env(env_extra)
        scratch = [home]
        if program in ("client", "client-handoff", "client-other"):
            folder = tempfile.mkdtemp(prefix="bench-pkg-")
            scratch.append(folder)
            self._client_package(folder, url if program != "client-handoff" else "")
            binary = self.args.other_client if program == "client-other" else self.args.client
            argv = [binary] + ([url] if program == "client-handoff" else [])
            return Launch(argv, folder, env, scratch)
        if program == "bare":
            env = dict(self.bare_env, **env)
            return Launch([self.args.bare, url, str(WIDTH), str(HEIGHT)], home, env, scratch)
        if program == "chromium":
            profile = os.path.join(home, "profile")
            argv = [CHROMIUM, f"--app={url}", f"--user-data-dir={profile}", "--disable-gpu", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--no-default-browser-check", "--password-store=basic", f"--window-size={WIDTH},{HEIGHT}",
                    "--window-position=0,0"]
            if os.geteuid() == 0:
                argv.insert(1, "--no-sandbox")
            return Launch(argv, home, env, scratch)
        raise ValueError(program)
