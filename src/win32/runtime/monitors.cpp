#include "monitors.h"

#include <shellscalingapi.h>

namespace zomka {

int MonitorDpi(HMONITOR monitor)
{
    UINT dpiX = 0, dpiY = 0;
    if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX > 0)
        return int(dpiX);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

MonitorPlace PrimaryMonitor()
{
    const HMONITOR primary = MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(primary, &info);
    return { info.rcMonitor, MonitorDpi(primary) };
}

} // namespace zomka
