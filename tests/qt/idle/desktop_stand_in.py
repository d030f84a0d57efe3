#!/usr/bin/python3
"""Stand-ins for a desktop's services on a test's own session bus: KDE's power
manager (org.kde.Solid.PowerManagement.PolicyAgent) and the freedesktop screen
saver's lock (org.freedesktop.ScreenSaver); with --mutter, GNOME's idle monitor
too (org.gnome.Mutter.IdleMonitor). Commands on stdin, one a line, each
answered "ok" once done:
  inhibit, uninhibit   an inhibition of the screen settings (4) comes or goes,
                       with PolicyAgent's InhibitionsChanged signal
  lock, unlock         GetActive answers true or false
  idle, input          (--mutter) the idle watches fire, or the user-active
                       ones, which then go, as mutter's do
Every question asked is written to stderr."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

POLICY_AGENT = "org.kde.Solid.PowerManagement.PolicyAgent"
SCREEN_SAVER = "org.freedesktop.ScreenSaver"
IDLE_MONITOR = "org.gnome.Mutter.IdleMonitor"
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


class IdleMonitor(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/gnome/Mutter/IdleMonitor/Core")
        self.last_id = 100  # ids as mutter's: small numbers, never 0
        self.idle_watches, self.active_watches = set(), set()

    def new_id(self):
        self.last_id += 1
        return self.last_id

    @dbus.service.method(IDLE_MONITOR, in_signature="t", out_signature="u")
    def AddIdleWatch(self, interval):
        print(f"AddIdleWatch({interval})", file=sys.stderr, flush=True)
        watch = self.new_id()
        self.idle_watches.add(watch)
        return watch

    @dbus.service.method(IDLE_MONITOR, out_signature="u")
    def AddUserActiveWatch(self):
        print("AddUserActiveWatch()", file=sys.stderr, flush=True)
        watch = self.new_id()
        self.active_watches.add(watch)
        return watch

    @dbus.service.method(IDLE_MONITOR, in_signature="u")
    def RemoveWatch(self, watch):
        self.idle_watches.discard(watch)
        self.active_watches.discard(watch)

    @dbus.service.signal(IDLE_MONITOR, signature="u")
    def WatchFired(self, watch):
        pass

    def fire(self, word):
        if word == "idle":
            fired = set(self.idle_watches)
        else:
            fired, self.active_watches = self.active_watches, set()
        for watch in sorted(fired):
            self.WatchFired(watch)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    mutter = "--mutter" in sys.argv[1:]
    names = [dbus.service.BusName(name, bus) for name in (POLICY_AGENT, SCREEN_SAVER) + (IDLE_MONITOR,) * mutter]
    agent, saver = PolicyAgent(bus), ScreenSaver(bus)
    monitor = IdleMonitor(bus) if mutter else None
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
        elif word in ("idle", "input") and monitor:
            monitor.fire(word)
        print("ok", flush=True)
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    print("ok", flush=True)  # the names are taken
    loop.run()
    del names


if __name__ == "__main__":
    main()
