#pragma once
// The desktop's own blank, lock or screen off, set to come after so many idle
// minutes: a saver due no earlier than that would only ever start behind it
// (or be ended by it), and so never show.
#include <chrono>
#include <string>

namespace zomka {

enum class BlankSetting {
    GnomeIdleDelay,        // GNOME blanks, and may lock (org.gnome.desktop.session idle-delay)
    KdeScreenEnergySaving, // KDE turns the screen off (Energy Saving, on AC power)
    KdeScreenLocking,      // KDE locks the screen (Screen Locking, automatically)
};

struct DesktopBlank {
    BlankSetting setting;
    std::chrono::seconds after;

    bool operator==(const DesktopBlank&) const = default;
};

// The one sentence, with the way to put it right (the setting later, or a
// smaller MINUTES), when the blank comes no later than the launcher's time;
// empty when it comes later.
std::string BlankComesFirst(const DesktopBlank& blank, std::chrono::milliseconds idleTime);

} // namespace zomka
