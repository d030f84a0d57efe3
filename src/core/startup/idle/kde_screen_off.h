#pragma once
// KDE Plasma 5 keeps its screen's idle times in KConfig files in the user's
// config folder, readable whether Plasma runs or not (its power manager's
// D-Bus service answers only inside a running Plasma, and not at all while
// --idle-autostart is given from elsewhere): powermanagementprofilesrc, the
// screen turned off per power profile (DPMSControl's idleTime, in seconds;
// no group when it is never turned off), and kscreenlockerrc, the automatic
// lock (Daemon's Autolock, true by default, and Timeout, in minutes, 5 by
// default). The dimming before either is left out: a dimmed parade still shows.
#include "desktop_blank.h"

#include <optional>
#include <string_view>

namespace zomka {

inline constexpr std::string_view KdePowerProfilesFile = "powermanagementprofilesrc";
inline constexpr std::string_view KdeScreenLockerFile = "kscreenlockerrc";

// The first of KDE's screen off on AC power (a machine left overnight is on
// it) and its automatic lock. Each file is none where it is not there: then
// the screen is never turned off, and the lock comes by its defaults.
std::optional<DesktopBlank> KdeBlank(
    std::optional<std::string_view> powerProfiles, std::optional<std::string_view> screenLocker);

// `key`'s value in a KConfig file's group, nested groups written as
// "[AC][DPMSControl]"; none where it is not set.
std::optional<std::string_view> KConfigValue(std::string_view text, std::string_view group, std::string_view key);

} // namespace zomka
