#!/usr/bin/python3
"""A minimal StatusNotifierItem watcher for tests (Debian's python3-gi): it owns
org.kde.StatusNotifierWatcher on the session bus and prints, one line each,
"ready", "registered NAME" and "unregistered NAME". With --silent it never answers a
registration (a host that hangs) and prints "held NAME" instead. Commands on standard input, one a
line: "tooltip NAME" prints "tooltip TEXT"; "call NAME METHOD" calls Activate,
SecondaryActivate or ContextMenu with (0, 0) and prints "called METHOD"."""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

XML = """<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
</interface></node>"""

items = []
silent = "--silent" in sys.argv[1:]
held = []  # unanswered registrations, kept so that they stay unanswered


def say(text):
    print(text, flush=True)


def on_call(conn, sender, path, iface, method, params, invocation):
    if method == "RegisterStatusNotifierItem" and silent:
        held.append(invocation)
        say(f"held {params.unpack()[0]}")
    elif method == "RegisterStatusNotifierItem":
        name = params.unpack()[0]
        items.append(name)
        invocation.return_value(None)
        say(f"registered {name}")
    else:
        invocation.return_value(None)


def on_get(conn, sender, path, iface, prop):
    if prop == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", items)
    if prop == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", True)
    return GLib.Variant("i", 0)


def on_owner_changed(conn, sender, path, iface, signal, params):
    name, old, new = params.unpack()
    if name in items and not new:
        items.remove(name)
        say(f"unregistered {name}")


def on_input(channel, condition, conn):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if len(words) == 2 and words[0] == "tooltip":
        reply = conn.call_sync(words[1], "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                               GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "ToolTip")), None,
                               Gio.DBusCallFlags.NONE, 5000, None)
        say(f"tooltip {reply.unpack()[0][2]}")
    elif len(words) == 3 and words[0] == "call":
        conn.call_sync(words[1], "/StatusNotifierItem", "org.kde.StatusNotifierItem", words[2],
                       GLib.Variant("(ii)", (0, 0)), None, Gio.DBusCallFlags.NONE, 5000, None)
        say(f"called {words[2]}")
    return True


conn = Gio.bus_get_sync(Gio.BusType.SESSION, None)
node = Gio.DBusNodeInfo.new_for_xml(XML)
conn.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_get, None)
conn.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
                      None, Gio.DBusSignalFlags.NONE, on_owner_changed)
loop = GLib.MainLoop()


def on_acquired(*_):
    say("ready")


Gio.bus_own_name_on_connection(conn, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE, on_acquired,
                               lambda *_: loop.quit())
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_input, conn)
loop.run()
