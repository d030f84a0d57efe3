#pragma once
// What a screen saver's command line asks for, in Windows' convention: the
// settings dialog, the little preview in a given window, the saver itself, or
// nothing at all. Window handles come as unsigned decimal numbers.
#include <cstdint>
#include <string_view>

namespace zomka {

enum class ScrMode {
    Settings, // no argument, "/c", "/c:HWND", "/c HWND"
    Preview,  // "/p HWND", "/p:HWND"
    Quiet,    // "/a", the old password hook; a preview with no window to draw in
    Saver,    // "/s", "/S" and everything else
};

struct ScrCommand {
    ScrMode mode = ScrMode::Saver;
    std::uint64_t window = 0; // the owner (Settings) or the host (Preview); 0: none
};

// The arguments after the program's name, as one line.
ScrCommand ParseCommandLine(std::wstring_view line);

} // namespace zomka
