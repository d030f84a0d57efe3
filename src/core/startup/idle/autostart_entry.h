#pragma once
// The XDG autostart entry that starts the idle launcher at login: the package
// ships one (/usr/share/zomka1/), and --idle-autostart writes the user's own.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zomka {

inline constexpr std::string_view AutostartFileName = "zomka1-idle.desktop";

// Why the desktop would not start `program` from an entry, as the end of a
// sentence about its path ("holds a ..."); empty when it would. The reader
// is GLib's (gnome-session's), the strictest: it refuses text that is not
// UTF-8, and looks for the program under its Exec spelling, "%%" for a "%".
std::string WhyNotStartable(std::string_view program);

// The entry for `program` (a path, or a name found on the session's PATH)
// run with `arguments` after --idle MINUTES; none when WhyNotStartable says
// why not.
std::optional<std::string> AutostartEntry(
    std::string_view program, std::string_view minutes, std::span<const std::string> arguments = {});

// One argument of an Exec line, quoted and escaped as desktop entries ask
// when it holds a reserved character; none for a control character.
std::optional<std::string> ExecArgument(std::string_view argument);

} // namespace zomka
