"""xdotool, each run bounded by a time-out. A window's geometry comes from the X server
(wm.geometry): xdotool counts mutter's frame offset twice."""

import subprocess

from lc_testing.wm import geometry  # noqa: F401 (the one reading of a window's place)


def xdotool(*args, timeout=10):
    args = [str(a) for a in args]
    # "mousemove --sync" waits until the pointer moves: for ever when it is there already.
    if args[:2] == ["mousemove", "--sync"] and pointer() == (int(args[2]), int(args[3])):
        del args[1]
    subprocess.run(["xdotool", *args], check=True, timeout=timeout)


def pointer():
    """The pointer's (x, y) on the screen."""
    values = dict(line.split("=", 1) for line in xdotool_output("getmouselocation", "--shell").split() if "=" in line)
    return int(values.get("X", -1)), int(values.get("Y", -1))


def xdotool_output(*args, timeout=10):
    """What an xdotool query prints (window ids, a name); empty when it finds nothing,
    fails or misses the deadline."""
    try:
        return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=timeout).stdout
    except subprocess.TimeoutExpired:
        return ""
