#!/usr/bin/env python3
"""The main job's walk on a display without a person: starts the client in the package's
directory, waits for the launcher and its login page, picks server 12 in the page with
the keyboard, waits for the game window and its page, takes a screenshot of each step,
then asks the client to end and waits for it.
Usage: headless_walk.py WORKDIR SCREENSHOT_DIR PLATFORM_URL CLIENT [ARGS...]"""

import json
import os
import signal
import subprocess
import sys
import time
import urllib.request

LAUNCHER_SIZE = (820, 520)  # the demo package's main picture
LOGIN_BROWSER = (60, 100)   # where its login page sits on it


def log(text):
    print(f"run: {text}", flush=True)


def wait_for(what, predicate, limit=90):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.2)
    log(f"gave up waiting for {what}")
    return None


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout.strip()


def windows_of(pid):
    return xdotool("search", "--onlyvisible", "--pid", pid).split()


def named(pid, name):
    return [w for w in windows_of(pid) if xdotool("getwindowname", w) == name]


def page_loaded(platform, page):
    try:
        with urllib.request.urlopen(platform + "/reports", timeout=5) as reply:
            return any(r.get("page") == page and r.get("name") == "load" for r in json.load(reply))
    except OSError:
        return False


def screenshot(shots, name):
    path = os.path.join(shots, name)
    if subprocess.run(["import", "-window", "root", path], capture_output=True).returncode == 0:
        log(f"screenshot {path}")


def main():
    work, shots, platform, client = sys.argv[1:5]
    proc = subprocess.Popen([client, *sys.argv[5:]], cwd=work)
    try:
        if wait_for("the launcher", lambda: windows_of(proc.pid)) and wait_for(
                "the login page", lambda: page_loaded(platform, "login")):
            time.sleep(1.0)
            screenshot(shots, "1-launcher.png")
            screen = xdotool("getdisplaygeometry").split()
            x0 = (int(screen[0]) - LAUNCHER_SIZE[0]) // 2
            y0 = (int(screen[1]) - LAUNCHER_SIZE[1]) // 2
            # A click on the page's empty lower part, then the account field, the login
            # button, server 1 and server 12.
            xdotool("mousemove", "--sync", x0 + LOGIN_BROWSER[0] + 600, y0 + LOGIN_BROWSER[1] + 340, "click", 1)
            xdotool("key", "--delay", "100", "Tab", "Tab", "Tab", "Tab")
            time.sleep(0.5)
            screenshot(shots, "2-server-12-chosen.png")
            xdotool("key", "Return")
            if wait_for("the game window", lambda: named(proc.pid, "神域传说 [双线12服]")) and wait_for(
                    "the game page", lambda: page_loaded(platform, "game")):
                time.sleep(1.5)
                screenshot(shots, "3-game-window.png")
                log("the game window shows server 12")
        else:
            screenshot(shots, "1-launcher.png")
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        log(f"client ended with status {proc.returncode}")


if __name__ == "__main__":
    main()
