#pragma once
// The monitors as a per-monitor DPI aware program sees them.
#include <windows.h>

namespace zomka {

int MonitorDpi(HMONITOR monitor);

// A rectangle on the desktop and the DPI of the monitor it lies on.
struct MonitorPlace {
    RECT rect;
    int dpi;
};

MonitorPlace PrimaryMonitor();

} // namespace zomka
