#pragma once
// The desktop's own blank, screen off or lock that would come before the
// launcher's saver: said on stderr wherever the launcher is set up or runs,
// and, since a launcher started at login has no one reading its stderr, once
// a login through the desktop's notifications.
#include <QDBusConnection>

#include <chrono>
#include <optional>
#include <string>

namespace zomka {

// Where the warning is for: the launcher running in this session (GNOME's
// idle monitor watched, or not), or an autostart entry just written, perhaps
// from outside the desktop (over ssh).
enum class BlankCheck { LauncherOnGnome, Launcher, Autostart };

// The desktops looked at: those XDG_CURRENT_DESKTOP names (GNOME also where
// its idle monitor is watched); for an entry written without that variable,
// GNOME and, where its settings are there, KDE. The one sentence for the
// first blank that comes no later than `idleTime`; empty when none does.
std::string BlankWarning(BlankCheck check, std::chrono::milliseconds idleTime);

// The warning through org.freedesktop.Notifications, unless this login has
// had the same already: remembered in $XDG_RUNTIME_DIR, which lasts as long.
// Sent without waiting; remembered once the service has taken it.
void NotifyOncePerLogin(const std::optional<QDBusConnection>& bus, const std::string& warning);

} // namespace zomka
