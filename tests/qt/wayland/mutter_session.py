#!/usr/bin/python3
"""Screenshots and input for the GNOME tests, through mutter's own D-Bus services.

    mutter_session.py CONNECTOR...

records each monitor named (Meta-0, say) through org.gnome.Mutter.ScreenCast into a PipeWire
stream of its own, which it keeps the latest picture of, and makes one
org.gnome.Mutter.RemoteDesktop session; says "ready" once every monitor has sent a picture,
then does one action a line from stdin and says "ok" after each (or "error WHY"):

    shot CONNECTOR FILE    the monitor's latest picture, as a PPM file
    key CODE               press and release of an evdev key code (30 is a)
    move DX DY             a relative pointer motion
    button CODE            press and release of an evdev button code (272 is the left button)
    wheel N                N clicks of the wheel, down

mutter sends a picture whenever the monitor's contents change, so the latest one is what the
monitor shows. Both sessions live as long as this program's bus connection.
"""
import sys
import threading

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
CURSOR_HIDDEN = 0
VERTICAL = 0

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(service, path, interface, method, args=None, reply=None):
    result = bus.call_sync(service, path, interface, method, args, reply and GLib.VariantType(reply),
                           Gio.DBusCallFlags.NONE, 10000, None)
    return result.unpack() if reply else None


class Monitor:
    """One monitor's stream, and the latest picture it sent (BGRx, as mutter sends it)."""

    def __init__(self, node):
        self.latest = None
        self.arrived = threading.Event()
        self.lock = threading.Lock()
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={node} always-copy=true ! video/x-raw,format=BGRx"
            " ! appsink name=sink emit-signals=true max-buffers=1 drop=true sync=false")
        self.pipeline.get_by_name("sink").connect("new-sample", self.keep)
        self.pipeline.set_state(Gst.State.PLAYING)

    def keep(self, sink):
        sample = sink.emit("pull-sample")
        with self.lock:
            self.latest = sample
        self.arrived.set()
        return Gst.FlowReturn.OK

    def save(self, file):
        with self.lock:
            sample = self.latest
        structure = sample.get_caps().get_structure(0)
        width, height = structure.get_value("width"), structure.get_value("height")
        buffer = sample.get_buffer()
        stride = buffer.get_size() // height
        pixels = buffer.extract_dup(0, buffer.get_size())
        if stride != width * 4:  # rows padded at their ends
            pixels = b"".join(pixels[row * stride:row * stride + width * 4] for row in range(height))
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
        with open(file, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (width, height) + rgb)


def record(connectors):
    """A Monitor for each connector, once each has sent a picture."""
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
    monitors = {connector: Monitor(node) for connector, node in nodes.items()}
    for connector, monitor in monitors.items():
        if not monitor.arrived.wait(10):
            sys.exit(f"mutter_session.py: no picture of {connector}")
    return monitors


def main():
    Gst.init(None)
    monitors = record(sys.argv[1:])
    remote = call(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop", REMOTE_DESKTOP, "CreateSession", None, "(o)")[0]
    call(REMOTE_DESKTOP, remote, REMOTE_DESKTOP + ".Session", "Start")

    def notify(method, signature, *args):
        call(REMOTE_DESKTOP, remote, REMOTE_DESKTOP + ".Session", method, GLib.Variant(signature, args))

    actions = {
        "shot": lambda connector, file: monitors[connector].save(file),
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
        except (KeyError, TypeError, ValueError, OSError, GLib.Error) as why:
            print("error", words[0], why, flush=True)


main()
