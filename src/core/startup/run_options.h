#pragma once
// Options for one run of the saver, for hosts that keep their settings in
// files of their own (XScreenSaver passes what its settings pane shows). They
// override the settings file for that run only and are never written to it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zomka {

inline constexpr int SmallestChosenScale = 1;
inline constexpr int LargestChosenScale = 8;

struct BackdropColour {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const BackdropColour&) const = default;
};

struct RunOptions {
    std::optional<int> delay {};              // "HSCROLL", in its range
    std::optional<std::int16_t> obakeFlag {}; // "ObakeFlg": 0 on, -1 off
    std::optional<BackdropColour> backdrop {};
    std::optional<int> scale {}; // whole pixels; none: the desktop's ratio decides
    bool verbose = false;        // a start that ends at once says why
    bool title = true;           // the title card before the parade

    bool operator==(const RunOptions&) const = default;
};

struct ParsedOptions {
    RunOptions options;
    // One line for each value that could not be read, the first few of them;
    // then one line that counts the rest.
    std::vector<std::string> complaints;
};

inline constexpr std::size_t MostComplaintsNamed = 5;

// The idle launcher's options (idle/idle_command.h): never a value here either.
inline constexpr std::string_view IdleOption = "idle";
inline constexpr std::string_view IdleAutostartOption = "idle-autostart";
inline constexpr std::string_view NoIdleAutostartOption = "no-idle-autostart";

// Reads the arguments after the program's name. Options take one dash or two;
// a value follows as the next argument or after "=", and is never one of our
// own options (in "--delay --ghost" the delay has none). A switch takes no
// next argument; only --ghost reads a value after "=" (1 or 0). Arguments it
// does not know are a host's own (--root, --window-id 0x…) and are passed over.
ParsedOptions ParseRunOptions(std::span<const std::string_view> arguments);

// The options of this run, set by Main before any form exists.
inline RunOptions ThisRun;

// This run's values: the option where there is one, else the settings file's
// (or its default).
BackdropColour BackdropOfThisRun();
int TickOfThisRun();
std::int16_t ObakeFlagOfThisRun();

// All three at once, for a front end that reads them before the title.
struct SaverSettings {
    BackdropColour backdrop;
    int interval = 0;           // ms between ticks
    std::int16_t obakeFlag = 0; // -1 off, 0 on

    bool GhostMode() const { return obakeFlag == 0; }
};
SaverSettings SaverSettingsOfThisRun();

// A command line that asks for a text instead of a run: --help (-h) or
// --version anywhere among the arguments; the first of them wins.
enum class TextRequest { Usage, Version };
std::optional<TextRequest> TextRequestFor(std::span<const std::string_view> arguments);

// What --help prints: the two modes and every option.
std::string UsageText();

} // namespace zomka
