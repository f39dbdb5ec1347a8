#!/usr/bin/python3
"""A desktop portal with the GlobalShortcuts interface only, for tests (Debian's
python3-gi), as KDE's portal offers it on Wayland: it owns org.freedesktop.portal.Desktop
on the session bus, answers CreateSession and BindShortcuts through request objects, and
prints "ready", then "bound ID TRIGGER: DESCRIPTION" for each shortcut bound. The command "activate"
on standard input sends Activated for the last shortcut bound."""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

PATH = "/org/freedesktop/portal/desktop"
XML = """<node><interface name="org.freedesktop.portal.GlobalShortcuts">
  <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  <method name="BindShortcuts"><arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/>
    <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  <signal name="Activated"><arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/></signal>
  <property name="version" type="u" access="read"/>
</interface></node>"""

bus = None
bound = []  # (session, id)


def say(text):
    print(text, flush=True)


def request_path(sender, token):
    return f"{PATH}/request/{sender[1:].replace('.', '_')}/{token}"


def respond(sender, token, results):
    """The request's Response, sent once the call has returned its path."""
    path = request_path(sender, token)

    def send():
        bus.emit_signal(sender, path, "org.freedesktop.portal.Request", "Response",
                        GLib.Variant("(ua{sv})", (0, results)))
        return False
    GLib.idle_add(send)
    return path


def on_call(conn, sender, path, iface, method, params, invocation):
    if method == "CreateSession":
        options = params.unpack()[0]
        session = f"{PATH}/session/{sender[1:].replace('.', '_')}/{options['session_handle_token']}"
        invocation.return_value(GLib.Variant("(o)", (respond(sender, options["handle_token"],
                                                             {"session_handle": GLib.Variant("s", session)}),)))
    elif method == "BindShortcuts":
        session, shortcuts, _, options = params.unpack()
        for shortcut_id, properties in shortcuts:
            bound.append((sender, session, shortcut_id))
            say(f"bound {shortcut_id} {properties.get('preferred_trigger', '')}: {properties.get('description', '')}")
        invocation.return_value(GLib.Variant("(o)", (respond(sender, options["handle_token"], {}),)))


def on_input(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    if line.strip() == "activate" and bound:
        sender, session, shortcut_id = bound[-1]
        bus.emit_signal(sender, PATH, "org.freedesktop.portal.GlobalShortcuts", "Activated",
                        GLib.Variant("(osta{sv})", (session, shortcut_id, 0, {})))
        say("activated")
    return True


def on_bus(connection, name):
    global bus
    bus = connection
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    connection.register_object(PATH, info, on_call, lambda *a: GLib.Variant("u", 1), None)


loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE, on_bus,
                 lambda *a: say("ready"), lambda *a: loop.quit())
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_input)
loop.run()
