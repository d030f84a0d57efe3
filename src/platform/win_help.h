#pragma once
// Our help viewer behind WinHelp: a window of its own per help file, showing
// the file's HTML as text only.
#include "platform/help_command.h"

#include <string>

class QWidget;

namespace zomka {

// Shows `lpszHelpFile` at its contents topic in a help window belonging to
// `hWnd`; a later call raises the same window. The window closes when `hWnd`
// hides or goes. A file that cannot be read is reported in the window itself.
// Returns false for any command other than HELP_INDEX.
bool WinHelp(QWidget* hWnd, const std::string& lpszHelpFile, unsigned wCommand, unsigned long dwData);

} // namespace zomka
