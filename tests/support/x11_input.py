"""Pointer, keys and screen pixels of the test display, through xdotool and ImageMagick."""

import subprocess


def xdotool(*args, timeout=10):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=timeout)


def region_pixels(x, y, width, height, timeout=20):
    """The RGB triples of a screen rectangle, row by row."""
    raw = subprocess.run(["import", "-silent", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                          "-depth", "8", "rgb:-"], check=True, capture_output=True, timeout=timeout).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]


def count_colour(pixels, rgb, tolerance=8):
    return sum(1 for p in pixels if all(abs(a - b) <= tolerance for a, b in zip(p, rgb)))


def display_available():
    try:
        return subprocess.run(["xdpyinfo"], capture_output=True, timeout=10).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False
