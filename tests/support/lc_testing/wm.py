"""What the window manager says of a window (EWMH and ICCCM properties, read with xprop)
and where the X server has it (xwininfo; xdotool counts mutter's frame offset twice).
Tests read a window's state here, never from what the client last asked."""

import re
import subprocess


def _xprop(*args):
    try:
        return subprocess.run(["xprop", *args], capture_output=True, text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return ""


def net_wm_state(window):
    """The _NET_WM_STATE atoms of a window, without the prefix: {'MAXIMIZED_VERT', ...}."""
    text = _xprop("-id", str(window), "_NET_WM_STATE")
    return set(re.findall(r"_NET_WM_STATE_(\w+)", text))


def wm_state(window):
    """'Normal', 'Iconic' or 'Withdrawn' as WM_STATE says; None where nobody set it."""
    found = re.search(r"window state: (\w+)", _xprop("-id", str(window), "WM_STATE"))
    return found.group(1) if found else None


def active_window():
    """The window the window manager made active (_NET_ACTIVE_WINDOW), or None."""
    found = re.search(r"window id # (0x[0-9a-f]+)", _xprop("-root", "_NET_ACTIVE_WINDOW"))
    return int(found.group(1), 16) if found and int(found.group(1), 16) else None


def stacking():
    """The managed windows bottom first (_NET_CLIENT_LIST_STACKING)."""
    text = _xprop("-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", text)]


def geometry(window):
    """(x, y, width, height) of a window on the screen, from the X server."""
    out = subprocess.run(["xwininfo", "-id", str(window)], check=True, capture_output=True, text=True,
                         timeout=10).stdout
    values = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)", out,
                             re.MULTILINE))
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
