#pragma once
// Our help viewer behind WinHelp on Windows, whose own viewer is gone from
// Windows 10 and 11. It includes <windows.h>, so it shares no file with the
// platform headers that define RGB, SRCCOPY or WinHelp.
#include <windows.h>

#include <string>

namespace zomka {

// Shows the help text at its start in a window of ours belonging to `owner`;
// a later call raises the same window. The text is the help file's, built
// into the program, so `helpFileUtf8` is not read: the program stays one file.
// The window closes on Escape and when `owner` hides or goes. Returns false
// for any command other than HELP_INDEX, and for an owner that is no window.
bool ShowHelp(HWND owner, const std::string& helpFileUtf8, unsigned command);

} // namespace zomka
