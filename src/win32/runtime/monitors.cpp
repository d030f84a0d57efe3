/*
 * Collects each monitor's rectangle and DPI, and turns such a place into the scaled screen the
 * parade is laid out on. The enumeration hands the caller's vector to the callback through its
 * LPARAM.
 */
#include "monitors.h"

#include "core/runtime/scale.h"

#include <shellscalingapi.h>

namespace zomka {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        auto& monitors = *reinterpret_cast<std::vector<MonitorPlace>*>(list);
        const MonitorPlace place { info.rcMonitor, MonitorDpi(monitor) };
        // The primary goes in front wherever the enumeration meets it, as callers take the first
        // entry for it.
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            monitors.insert(monitors.begin(), place);
        else
            monitors.push_back(place);
    }
    // TRUE keeps the enumeration going, even past a monitor whose info could not be read.
    return TRUE;
}

} // namespace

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
    // The primary monitor's top left corner is the desktop's origin.
    const HMONITOR primary = MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(primary, &info);
    return { info.rcMonitor, MonitorDpi(primary) };
}

std::vector<MonitorPlace> Monitors()
{
    std::vector<MonitorPlace> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

ScaledScreen ScaledScreenOf(const MonitorPlace& place)
{
    const int width = place.rect.right - place.rect.left;
    const int height = place.rect.bottom - place.rect.top;
    // At 144 DPI the ratio is 144 / 96.0 = 1.5, from which IntegerScale makes a whole number.
    return ScaleScreen(width, height, place.dpi, place.dpi, IntegerScale(place.dpi / 96.0, width, height));
}

} // namespace zomka
