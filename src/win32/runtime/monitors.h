#pragma once
// The monitors as a per-monitor DPI aware program sees them.
#include "core/runtime/scaled_screen.h"

#include <windows.h>

#include <vector>

namespace zomka {

int MonitorDpi(HMONITOR monitor);

// A rectangle on the desktop and the DPI of the monitor it lies on.
struct MonitorPlace {
    RECT rect;
    int dpi;
};

MonitorPlace PrimaryMonitor();

// Every monitor, the primary first.
std::vector<MonitorPlace> Monitors();

// The place as the saver draws on it: at the whole-pixel scale its DPI asks for.
ScaledScreen ScaledScreenOf(const MonitorPlace& place);

} // namespace zomka
