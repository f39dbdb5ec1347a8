"""Holds a text on the X clipboard until terminated, as a program the player copied from
would (Debian's python3-gi with GTK 3). Usage: clipboard_owner.py TEXT; prints "owned"."""

import signal
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
clipboard.set_text(sys.argv[1], -1)
clipboard.store()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, Gtk.main_quit)
print("owned", flush=True)
Gtk.main()
