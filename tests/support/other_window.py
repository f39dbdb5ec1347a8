"""Another program's window, as a player has beside the game: a plain GTK window at
x y width height (argv) that takes the keyboard when the window manager activates it.
Prints "ready <window id>" once mapped; ends when its standard input closes."""

import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401 (GdkX11 gives get_xid)


def main():
    x, y, width, height = (int(v) for v in sys.argv[1:5])
    window = Gtk.Window(title="another program")
    window.move(x, y)
    window.set_default_size(width, height)
    window.add(Gtk.Entry())

    def mapped(widget, event):
        print("ready", widget.get_window().get_xid(), flush=True)
        return False
    window.connect("map-event", mapped)
    window.connect("destroy", Gtk.main_quit)
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *a: Gtk.main_quit())
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
