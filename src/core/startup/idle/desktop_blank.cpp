/*
 * Words the warning that the desktop blanks, locks or turns off the screen no later than the saver
 * is due. BlankComesFirst decides whether there is anything to say, and the helpers supply the
 * parts that depend on which setting is involved.
 */
#include "desktop_blank.h"

#include "gnome_idle_delay.h"
#include "idle_minutes.h"

namespace zomka {
namespace {

// The later time offered: the saver's, in whole minutes, and this much parade.
constexpr std::chrono::minutes ParadeBeforeTheBlank(5);

std::string WhoDoesWhat(BlankSetting setting)
{
    // With no default, compilers can warn when an enumerator is added but not handled; the return
    // below covers values outside the enumeration.
    switch (setting) {
    case BlankSetting::GnomeIdleDelay:
        return "GNOME blanks the screen";
    case BlankSetting::KdeScreenEnergySaving:
        return "KDE turns the screen off";
    case BlankSetting::KdeScreenLocking:
        return "KDE locks the screen";
    }
    return {};
}

std::string Where(BlankSetting setting)
{
    switch (setting) {
    case BlankSetting::GnomeIdleDelay:
        return std::string(IdleDelayKey);
    case BlankSetting::KdeScreenEnergySaving:
        return "System Settings, Power Management, Energy Saving: Screen Energy Saving, on AC power";
    case BlankSetting::KdeScreenLocking:
        return "System Settings, Screen Locking: Lock screen automatically";
    }
    return {};
}

std::string LaterSetting(BlankSetting setting, std::chrono::minutes later)
{
    // The gsettings command takes seconds, so 15 minutes becomes 900; the KDE text stays in
    // minutes.
    if (setting == BlankSetting::GnomeIdleDelay)
        return "gsettings set " + std::string(IdleDelayKey) + " " + std::to_string(std::chrono::seconds(later).count());
    return "set it to " + std::to_string(later.count()) + " minutes there";
}

} // namespace

std::string BlankComesFirst(const DesktopBlank& blank, std::chrono::milliseconds idleTime)
{
    // Zero means the desktop never blanks. Equal times still get the warning.
    if (blank.after.count() == 0 || blank.after > idleTime)
        return {};
    // Rounded up to whole minutes first: 9.5 idle minutes become 10, and 15 is suggested.
    const auto later = std::chrono::ceil<std::chrono::minutes>(idleTime) + ParadeBeforeTheBlank;
    return "zomka1: " + WhoDoesWhat(blank.setting) + " after " + MinutesText(blank.after) + " idle minutes ("
        + Where(blank.setting) + "), no later than the saver's " + MinutesText(idleTime)
        + ", so the saver never shows. To put it right: " + LaterSetting(blank.setting, later)
        + ", or give the launcher fewer minutes than " + MinutesText(blank.after) + ".";
}

} // namespace zomka
