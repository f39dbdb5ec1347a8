#!/usr/bin/env python3
"""The main job's walk on a display without a person: starts the client in the package's
directory, waits for the launcher and its login page, picks server 12 in the page with
the keyboard, waits for the game window and its page, then for the GM chat page's new
message (the chat button blinking: one screenshot of each look), opens the GM chat window
with that button and closes it with its own close button; takes a screenshot of each
step, then asks the client to end and waits for it.
Usage: headless_walk.py WORKDIR SCREENSHOT_DIR PLATFORM_URL CLIENT [ARGS...]"""

import os
import subprocess
import sys
import time

from lc_testing import proc_tree
from lc_testing.webplatform import fetch_json
from lc_testing.xdo import xdotool_output

LAUNCHER_SIZE = (820, 520)  # the demo package's main picture
LOGIN_BROWSER = (60, 100)   # where its login page sits on it
STRIP = 30                  # the game window's top strip
CHAT_BUTTON_RIGHT = 408     # the chat button's right edge, from the window's right
CHAT_SIZE = (438, 413)
CHAT_CLOSE = (414, 17)      # the chat window's close button (the first gamebutton)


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
    """What xdotool prints, stripped; empty when it fails (the walk goes on and says so)."""
    return xdotool_output(*args).strip()


def windows_of(pid):
    return xdotool("search", "--onlyvisible", "--pid", pid).split()


def named(pid, name):
    return [w for w in windows_of(pid) if xdotool("getwindowname", w) == name]


def reported(platform, page, name):
    try:
        return any(r.get("page") == page and r.get("name") == name for r in fetch_json(platform + "/reports"))
    except OSError:
        return False


def screenshot(shots, name):
    path = os.path.join(shots, name)
    if subprocess.run(["import", "-window", "root", path], capture_output=True).returncode == 0:
        log(f"screenshot {path}")
    return path


def strip_pixels(path, width):
    """The raw RGB bytes of a screenshot's top strip."""
    return subprocess.run(["convert", path, "-crop", f"{width}x{STRIP}+0+0", "+repage", "rgb:-"],
                          capture_output=True).stdout


def geometry(window):
    values = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def chat_window(pid):
    return next((w for w in windows_of(pid) if geometry(w)[2:] == CHAT_SIZE), None)


def gm_chat(proc, platform, shots, game):
    """The chat button blinks on the chat page's new message; it opens the GM chat window,
    whose close button hides it again."""
    if not wait_for("the GM chat page's new message", lambda: reported(platform, "chat", "call:getNewMsg")):
        return
    width = geometry(game)[2]
    # Two looks of the blinking button: screenshots until two in a row differ.
    first = screenshot(shots, "4-chat-button-blink-a.png")
    for _ in range(10):
        time.sleep(0.3)
        second = screenshot(shots, "5-chat-button-blink-b.png")
        if strip_pixels(first, width) != strip_pixels(second, width):
            log("the chat button blinks")
            break
    else:
        log("the chat button did not blink")
    xdotool("mousemove", "--sync", width - CHAT_BUTTON_RIGHT - 8, STRIP // 2, "click", 1)
    chat = wait_for("the GM chat window", lambda: chat_window(proc.pid), 20)
    if not chat:
        return
    time.sleep(1.0)
    screenshot(shots, "6-gm-chat-window.png")
    log(f"the GM chat window shows {xdotool('getwindowname', chat)}")
    x, y, _, _ = geometry(chat)
    xdotool("mousemove", "--sync", x + CHAT_CLOSE[0], y + CHAT_CLOSE[1], "click", 1)
    if wait_for("the GM chat window to close", lambda: chat_window(proc.pid) is None, 20):
        time.sleep(0.5)
        screenshot(shots, "7-gm-chat-closed.png")
        log("the GM chat window is closed")


def main():
    work, shots, platform, client = sys.argv[1:5]
    proc = subprocess.Popen([client, *sys.argv[5:]], cwd=work)
    try:
        if wait_for("the launcher", lambda: windows_of(proc.pid)) and wait_for(
                "the login page", lambda: reported(platform, "login", "load")):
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
            game = wait_for("the game window", lambda: named(proc.pid, "神域传说 [双线12服]"))
            if game and wait_for("the game page", lambda: reported(platform, "game", "load")):
                time.sleep(1.5)
                screenshot(shots, "3-game-window.png")
                log("the game window shows server 12")
                gm_chat(proc, platform, shots, game[0])
        else:
            screenshot(shots, "1-launcher.png")
    finally:
        proc_tree.stop(proc)
        log(f"client ended with status {proc.returncode}")


if __name__ == "__main__":
    main()
