#!/usr/bin/python3
"""Stand-ins for a desktop's services on a test's own session bus: KDE's power
manager (org.kde.Solid.PowerManagement.PolicyAgent) and the freedesktop screen
saver's lock (org.freedesktop.ScreenSaver). Commands on stdin, one a line,
each answered "ok" once done:
  inhibit, uninhibit   an inhibition of the screen settings (4) comes or goes,
                       with PolicyAgent's InhibitionsChanged signal
  lock, unlock         GetActive answers true or false
Every question asked is written to stderr."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

POLICY_AGENT = "org.kde.Solid.PowerManagement.PolicyAgent"
SCREEN_SAVER = "org.freedesktop.ScreenSaver"
CHANGE_SCREEN_SETTINGS = 4


class PolicyAgent(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/kde/Solid/PowerManagement/PolicyAgent")
        self.inhibited = False

    @dbus.service.method(POLICY_AGENT, in_signature="u", out_signature="b")
    def HasInhibition(self, types):
        print(f"HasInhibition({types})", file=sys.stderr, flush=True)
        return self.inhibited and bool(types & CHANGE_SCREEN_SETTINGS)

    @dbus.service.signal(POLICY_AGENT, signature="a(ss)as")
    def InhibitionsChanged(self, added, removed):
        pass


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.active = False

    @dbus.service.method(SCREEN_SAVER, out_signature="b")
    def GetActive(self):
        print("GetActive()", file=sys.stderr, flush=True)
        return self.active


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    names = [dbus.service.BusName(name, bus) for name in (POLICY_AGENT, SCREEN_SAVER)]
    agent, saver = PolicyAgent(bus), ScreenSaver(bus)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        word = line.strip()
        if word in ("inhibit", "uninhibit"):
            agent.inhibited = word == "inhibit"
            video = [("a video player", "playing")]
            agent.InhibitionsChanged(video if agent.inhibited else [], [] if agent.inhibited else ["a video player"])
        elif word in ("lock", "unlock"):
            saver.active = word == "lock"
        print("ok", flush=True)
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    print("ok", flush=True)  # the names are taken
    loop.run()
    del names


if __name__ == "__main__":
    main()
