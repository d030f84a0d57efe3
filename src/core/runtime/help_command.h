#pragma once
// The help viewer's commands the program uses.

namespace zomka {

inline constexpr unsigned HELP_INDEX = 3; // show the file's contents topic

} // namespace zomka
