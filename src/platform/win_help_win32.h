#pragma once
// The help viewer behind WinHelp on Windows.
#include <windows.h>

#include <string>

namespace zomka {

// Shows the help file at the topic `command` asks for, in a window owned by
// `owner`; false when it cannot.
bool ShowHelp(HWND owner, const std::string& helpFileUtf8, unsigned command);

} // namespace zomka
