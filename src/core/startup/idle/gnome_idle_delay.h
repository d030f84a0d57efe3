#pragma once
// GNOME blanks (and may lock) the screen after the user's idle-delay.
#include <chrono>
#include <optional>
#include <string_view>

namespace zomka {

inline constexpr std::string_view IdleDelayKey = "org.gnome.desktop.session idle-delay";
// The command that prints the delay: "uint32 300" (seconds; 0 is never).
inline constexpr const char* IdleDelayCommand = "gsettings get org.gnome.desktop.session idle-delay";

std::optional<std::chrono::seconds> ParseIdleDelay(std::string_view printed);

} // namespace zomka
