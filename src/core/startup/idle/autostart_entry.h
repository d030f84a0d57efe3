#pragma once
// The XDG autostart entry that starts the idle launcher at login: the package
// ships one (/usr/share/zomka1/), and --idle-autostart writes the user's own.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zomka {

inline constexpr std::string_view AutostartFileName = "zomka1-idle.desktop";

// The entry for `program` (a path, or a name found on the session's PATH)
// run with `arguments` after --idle MINUTES; none when the program's path
// holds a control character, which an Exec line cannot carry.
std::optional<std::string> AutostartEntry(
    std::string_view program, std::string_view minutes, std::span<const std::string> arguments = {});

// One argument of an Exec line, quoted and escaped as desktop entries ask
// when it holds a reserved character; none for a control character.
std::optional<std::string> ExecArgument(std::string_view argument);

} // namespace zomka
