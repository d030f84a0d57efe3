#pragma once
// GNOME blanks (and may lock) the screen after the user's idle-delay. A saver
// due no earlier than that would only ever start behind the blank.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zomka {

// The command that prints the delay: "uint32 300" (seconds; 0 is never).
inline constexpr const char* IdleDelayCommand = "gsettings get org.gnome.desktop.session idle-delay";

std::optional<std::chrono::seconds> ParseIdleDelay(std::string_view printed);

// The one sentence when GNOME's blank comes no later than the launcher's
// time; empty when it comes later or never.
std::string BlankComesFirst(std::chrono::seconds idleDelay, std::chrono::milliseconds idleTime);

} // namespace zomka
