#pragma once
// The saver's windows on Windows: a topmost borderless popup on every monitor,
// or, for the preview, one child of a host's window.
#include "core/startup/saver_settings.h"

#include <windows.h>

namespace zomka {

// Covers every monitor with the parade until a key, a button, the wheel or a
// move ends it.
void RunSaverWindows(HINSTANCE instance, const SaverSettings& settings);

// The parade in a child window over the whole of `host`, taking no input,
// until the host goes.
void RunPreviewParade(HINSTANCE instance, HWND host, const SaverSettings& settings);

} // namespace zomka
