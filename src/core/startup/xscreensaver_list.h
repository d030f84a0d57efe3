#pragma once
// zomka1 in XScreenSaver's list of savers, the "programs:" resource of
// ~/.xscreensaver. No package can put it there: XScreenSaver lists what the
// user's file names, merged with the list of its own app-defaults file, which
// belongs to XScreenSaver's package. So the user adds zomka1 with a command.
// The entry goes at the end, where nothing after it changes its place, in the
// form xscreensaver-settings writes; every other byte of the file is kept, and
// taking it out again gives back the file as it was.
#include <string>
#include <string_view>

namespace zomka {

// What the list runs: XScreenSaver puts its hacks' folder first in PATH.
inline constexpr std::string_view XScreenSaverCommand = "zomka1 --root";

struct ListChange {
    enum class Outcome {
        Changed,
        Unchanged,       // zomka1 was there already, or was not there to take out
        NoDefaultList,   // a file without a list of its own, and no system list to start it from
        WouldChangeMore, // a file whose list cannot change without more changing than zomka1's entry
    };
    Outcome outcome = Outcome::Unchanged;
    std::string text; // the new file, when changed
    int entry = 0;    // where zomka1 went, from 1, as xscreensaver-command --select counts
};

// The file with zomka1 at the end of its list, in any of the list's shapes:
// one line per entry as the settings app writes it, or hand-written on one
// line, with or without the last entry's "\n". A file without a list (an
// empty one, or none at all) gets the list of `appDefaults` (the text of
// XScreenSaver's app-defaults file) as the settings app writes it, after a
// note that it is a copy; the other settings it leaves to the defaults, as a
// missing file does. The add is made only where WithoutZomka1 gives back the
// file's very bytes and XScreenSaver reads no other setting changed.
ListChange WithZomka1(std::string_view file, std::string_view appDefaults);

// The file without zomka1's entries (a disabled one too), however they were
// written. Entries that follow move up: "selected:" follows the one it names.
// The system's list that the add copied goes too, while it is still the list
// of `appDefaults`, word for word.
ListChange WithoutZomka1(std::string_view file, std::string_view appDefaults);

} // namespace zomka
