#pragma once
// The launcher's MINUTES: a decimal number, a fraction after a point, read the
// same whatever the user's locale says about decimal commas.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zomka {

inline constexpr int MostIdleMinutes = 24 * 60; // a day
// The least, in hundredths of a minute: 0.01 is 0.6 s, and no one means less.
inline constexpr int LeastIdleHundredths = 1;

// The idle time MINUTES asks for, to the nearest millisecond; none unless it
// is at least 0.01 and at most a day. Digits with at most one point among
// them: "10", "0.5", ".5", "2." are read, "1,5", "1e3", "+1" not.
std::optional<std::chrono::milliseconds> ParseIdleMinutes(std::string_view text);

// The one sentence for a MINUTES that cannot be read; `option` is how the
// command line named it ("--idle").
std::string IdleMinutesComplaint(std::string_view option, std::optional<std::string_view> text);

// A time in minutes as the messages write it: "10", "0.05", "1.5" (to the
// hundredth, trailing zeros dropped).
std::string MinutesText(std::chrono::milliseconds time);

} // namespace zomka
