#!/usr/bin/python3
"""Screenshots and input for the GNOME tests, through mutter's own D-Bus services.

    mutter_session.py CONNECTOR...

records each monitor named (Meta-0, say) through org.gnome.Mutter.ScreenCast and makes one
org.gnome.Mutter.RemoteDesktop session, says "ready", then does one action a line from stdin
and says "ok" after each (or "error WHY"):

    shot CONNECTOR FILE    the monitor's picture now, as PNG (through PipeWire and GStreamer)
    key CODE               press and release of an evdev key code (30 is a)
    move DX DY             a relative pointer motion
    button CODE            press and release of an evdev button code (272 is the left button)
    wheel N                N clicks of the wheel, down

Both sessions live as long as this program's bus connection: mutter ends them when it goes.
"""
import subprocess
import sys

from gi.repository import Gio, GLib

SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
CURSOR_HIDDEN = 0
VERTICAL = 0

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(service, path, interface, method, args=None, reply=None):
    result = bus.call_sync(service, path, interface, method, args, reply and GLib.VariantType(reply),
                           Gio.DBusCallFlags.NONE, 10000, None)
    return result.unpack() if reply else None


def record(connectors):
    """The PipeWire node of each monitor's stream, once mutter has made them all."""
    session = call(SCREEN_CAST, "/org/gnome/Mutter/ScreenCast", SCREEN_CAST, "CreateSession",
                   GLib.Variant("(a{sv})", ({},)), "(o)")[0]
    nodes = {}
    for connector in connectors:
        stream = call(SCREEN_CAST, session, SCREEN_CAST + ".Session", "RecordMonitor",
                      GLib.Variant("(sa{sv})", (connector, {"cursor-mode": GLib.Variant("u", CURSOR_HIDDEN)})),
                      "(o)")[0]
        bus.signal_subscribe(SCREEN_CAST, SCREEN_CAST + ".Stream", "PipeWireStreamAdded", stream, None,
                             Gio.DBusSignalFlags.NONE,
                             lambda *signal, connector=connector: nodes.update({connector: signal[5][0]}))
    call(SCREEN_CAST, session, SCREEN_CAST + ".Session", "Start")
    while len(nodes) < len(connectors):
        GLib.MainContext.default().iteration(True)
    return nodes


def main():
    nodes = record(sys.argv[1:])
    remote = call(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop", REMOTE_DESKTOP, "CreateSession", None, "(o)")[0]
    call(REMOTE_DESKTOP, remote, REMOTE_DESKTOP + ".Session", "Start")

    def notify(method, signature, *args):
        call(REMOTE_DESKTOP, remote, REMOTE_DESKTOP + ".Session", method, GLib.Variant(signature, args))

    actions = {
        "shot": lambda connector, file: subprocess.run(
            ["gst-launch-1.0", "-q", "pipewiresrc", f"path={nodes[connector]}", "num-buffers=1", "!", "videoconvert",
             "!", "pngenc", "!", "filesink", f"location={file}"], check=True),
        "key": lambda code: [notify("NotifyKeyboardKeycode", "(ub)", int(code), down) for down in (True, False)],
        "move": lambda dx, dy: notify("NotifyPointerMotionRelative", "(dd)", float(dx), float(dy)),
        "button": lambda code: [notify("NotifyPointerButton", "(ib)", int(code), down) for down in (True, False)],
        "wheel": lambda clicks: notify("NotifyPointerAxisDiscrete", "(ui)", VERTICAL, int(clicks)),
    }
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            actions[words[0]](*words[1:])
            print("ok", flush=True)
        except (KeyError, TypeError, ValueError, GLib.Error, subprocess.CalledProcessError) as why:
            print("error", words[0], why, flush=True)


main()
