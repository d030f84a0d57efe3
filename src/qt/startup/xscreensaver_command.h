#pragma once
// zomka1 --add-to-xscreensaver and --remove-from-xscreensaver: the user's own
// commands for XScreenSaver's list in ~/.xscreensaver (a package never edits
// a user's files). Neither needs a display.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zomka {

inline constexpr std::string_view AddToXScreenSaver = "add-to-xscreensaver";
inline constexpr std::string_view RemoveFromXScreenSaver = "remove-from-xscreensaver";

enum class ListEdit { Add, Remove };

// Either option, with one dash or two, as the whole command line.
std::optional<ListEdit> ListEditFor(std::string_view commandText);

// Where XScreenSaver keeps each user's settings, and its own defaults.
std::filesystem::path XScreenSaverFile();
inline constexpr const char* XScreenSaverAppDefaults = "/etc/X11/app-defaults/XScreenSaver";

struct ListEditReport {
    int status;       // 0: done, or nothing to do; 1: nothing could be done
    std::string line; // what was done, for stdout; or why not, for stderr
};

// Makes the change and replaces the file once (a temporary file beside it,
// renamed over it), keeping its owner, group and mode. A change that is not
// needed writes nothing.
ListEditReport EditXScreenSaverList(
    ListEdit edit, const std::filesystem::path& file, const std::filesystem::path& appDefaults);

} // namespace zomka
