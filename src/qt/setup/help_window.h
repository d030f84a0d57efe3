#pragma once
// Our help viewer behind WinHelp: a window of its own per help file, showing
// the file's HTML as text only.
#include "core/runtime/help_command.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>

class QWidget;

namespace zomka {

// Shows `lpszHelpFile` at its contents topic in a help window belonging to
// `hWnd`; a later call raises the same window, again at the top. The window is
// a top-level of its own, not `hWnd`'s transient, placed beside `hWnd` where
// the windowing system lets a program place windows (X); Escape closes it, and
// so does `hWnd` when it hides or goes. A file that cannot be read is reported
// in the window itself. Returns false for any command other than HELP_INDEX.
bool WinHelp(QWidget* hWnd, const std::string& lpszHelpFile, unsigned wCommand, unsigned long dwData);

// Where a window of `size` goes beside `owner` within `area`: level with its
// top, to its right if it fits there, else to its left; with room on neither
// side, on the roomier one, moved into `area` as far as it must.
QPoint BesideOwner(const QRect& owner, const QSize& size, const QRect& area);

} // namespace zomka
