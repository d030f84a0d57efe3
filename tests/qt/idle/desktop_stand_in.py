#!/usr/bin/python3
"""Stand-ins for a desktop's services on a test's own session bus: KDE's power
manager (org.kde.Solid.PowerManagement.PolicyAgent) and the freedesktop screen
saver's lock (org.freedesktop.ScreenSaver), or with --gnome GNOME Shell's
(org.gnome.ScreenSaver) alone; with --mutter, GNOME's idle monitor too
(org.gnome.Mutter.IdleMonitor); with --logind, logind on the system bus
(org.freedesktop.login1, sessions c1 and c2, c1 being every process's); with
--notifications, the desktop's notifications (org.freedesktop.Notifications),
each Notify written to stderr as "Notify(APP, SUMMARY, BODY)".
Commands on stdin, one a line, each answered "ok" once done:
  inhibit, uninhibit   an inhibition of the screen settings (4) comes or goes,
                       with PolicyAgent's InhibitionsChanged signal
  lock, unlock         GetActive answers true or false, and ActiveChanged
                       says so (KDE's at /ScreenSaver, GNOME's at its path)
  idle, input          (--mutter) the idle watches fire, or the user-active
                       ones, which then go, as mutter's do
  lock-session ID      (--logind) that session's Lock signal
Every question asked is written to stderr."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

POLICY_AGENT = "org.kde.Solid.PowerManagement.PolicyAgent"
SCREEN_SAVER = "org.freedesktop.ScreenSaver"
GNOME_SCREEN_SAVER = "org.gnome.ScreenSaver"
IDLE_MONITOR = "org.gnome.Mutter.IdleMonitor"
LOGIN = "org.freedesktop.login1"
NOTIFICATIONS = "org.freedesktop.Notifications"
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
    """The freedesktop lock as KDE's: asked at its path, its signal from /ScreenSaver."""

    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.active = False
        self.signaller = KdeScreenSaverPath(bus)

    @dbus.service.method(SCREEN_SAVER, out_signature="b")
    def GetActive(self):
        print("GetActive()", file=sys.stderr, flush=True)
        return self.active

    def set_active(self, active):
        self.active = active
        self.signaller.ActiveChanged(active)


class KdeScreenSaverPath(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/ScreenSaver")

    @dbus.service.signal(SCREEN_SAVER, signature="b")
    def ActiveChanged(self, active):
        pass


class GnomeScreenSaver(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/gnome/ScreenSaver")
        self.active = False

    @dbus.service.method(GNOME_SCREEN_SAVER, out_signature="b")
    def GetActive(self):
        print("GetActive()", file=sys.stderr, flush=True)
        return self.active

    @dbus.service.signal(GNOME_SCREEN_SAVER, signature="b")
    def ActiveChanged(self, active):
        pass

    def set_active(self, active):
        self.active = active
        self.ActiveChanged(active)


class Notifications(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.last_id = 0

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        print(f"Notify({app}, {summary}, {body})", file=sys.stderr, flush=True)
        self.last_id += 1
        return self.last_id


class LoginManager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/login1")
        self.sessions = {name: LoginSession(bus, name) for name in ("c1", "c2")}

    @dbus.service.method(LOGIN + ".Manager", in_signature="s", out_signature="o")
    def GetSession(self, name):
        print(f"GetSession({name})", file=sys.stderr, flush=True)
        return self.sessions[name]

    @dbus.service.method(LOGIN + ".Manager", in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        print("GetSessionByPID()", file=sys.stderr, flush=True)
        return self.sessions["c1"]


class LoginSession(dbus.service.Object):
    def __init__(self, bus, name):
        super().__init__(bus, "/org/freedesktop/login1/session/" + name)

    @dbus.service.signal(LOGIN + ".Session")
    def Lock(self):
        pass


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
    flags = sys.argv[1:]
    if "--gnome" in flags:
        names, saver, agent = [GNOME_SCREEN_SAVER], GnomeScreenSaver(bus), None
    else:
        names, saver, agent = [POLICY_AGENT, SCREEN_SAVER], ScreenSaver(bus), PolicyAgent(bus)
    monitor = IdleMonitor(bus) if "--mutter" in flags else None
    notifications = Notifications(bus) if "--notifications" in flags else None
    names += [IDLE_MONITOR] * bool(monitor) + [NOTIFICATIONS] * bool(notifications)
    names = [dbus.service.BusName(name, bus) for name in names]
    login = None
    if "--logind" in flags:
        system = dbus.SystemBus()
        names.append(dbus.service.BusName(LOGIN, system))
        login = LoginManager(system)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        word = words[0] if words else ""
        if word in ("inhibit", "uninhibit") and agent:
            agent.inhibited = word == "inhibit"
            video = [("a video player", "playing")]
            agent.InhibitionsChanged(video if agent.inhibited else [], [] if agent.inhibited else ["a video player"])
        elif word in ("lock", "unlock"):
            saver.set_active(word == "lock")
        elif word in ("idle", "input") and monitor:
            monitor.fire(word)
        elif word == "lock-session" and login:
            login.sessions[words[1]].Lock()
        else:
            print(f"no command {line!r} here", flush=True)
            return True
        print("ok", flush=True)
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    print("ok", flush=True)  # the names are taken
    loop.run()
    del names, notifications


if __name__ == "__main__":
    main()
