#pragma once
// The settings dialog on Windows: a window built from the dialog's design
// with classic controls, wired to the dialog's procedures.
#include <windows.h>

namespace zomka {

// Shows the dialog, owned by `owner` when that is a window, and runs its
// messages until it is gone.
void RunSettingsDialog(HINSTANCE instance, HWND owner);

} // namespace zomka
