#pragma once
// The names on the session bus (and logind's on the system bus) the launcher
// talks to.
namespace zomka::bus {

// GNOME's compositor: the idle time, and watches on it.
inline constexpr const char* MutterIdleMonitor = "org.gnome.Mutter.IdleMonitor";
inline constexpr const char* MutterIdleMonitorPath = "/org/gnome/Mutter/IdleMonitor/Core";

// The desktop's own lock or blank: GNOME Shell's, and the freedesktop one
// other desktops (KDE) serve.
inline constexpr const char* GnomeScreenSaver = "org.gnome.ScreenSaver";
inline constexpr const char* GnomeScreenSaverPath = "/org/gnome/ScreenSaver";
inline constexpr const char* ScreenSaver = "org.freedesktop.ScreenSaver";
inline constexpr const char* ScreenSaverPath = "/org/freedesktop/ScreenSaver";

// logind, on the system bus: the session's Lock, which asks the session's
// locker to lock.
inline constexpr const char* Login = "org.freedesktop.login1";
inline constexpr const char* LoginPath = "/org/freedesktop/login1";
inline constexpr const char* LoginManager = "org.freedesktop.login1.Manager";
inline constexpr const char* LoginSession = "org.freedesktop.login1.Session";

// The desktop's notifications.
inline constexpr const char* Notifications = "org.freedesktop.Notifications";
inline constexpr const char* NotificationsPath = "/org/freedesktop/Notifications";

// KDE's power manager, which keeps the inhibitions that KDE's Wayland idle
// notification does not see (those made over org.freedesktop.ScreenSaver).
inline constexpr const char* PolicyAgent = "org.kde.Solid.PowerManagement.PolicyAgent";
inline constexpr const char* PolicyAgentPath = "/org/kde/Solid/PowerManagement/PolicyAgent";
inline constexpr unsigned ChangeScreenSettings = 4; // the policy a screen saver would break

} // namespace zomka::bus
