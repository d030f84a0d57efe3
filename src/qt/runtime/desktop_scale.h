#pragma once
// The saver draws in device pixels at a whole-pixel scale of its own, so Qt's
// scaling is switched off for it (it would blur the pixel art at 1.5 and
// misplace the drawing in a host's window); the desktop's wish is kept to
// choose that scale. The settings dialog keeps Qt's own scaling.
#include <optional>

class QScreen;

namespace zomka {

// Call before the application object exists: reads and then hides
// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS, and turns Qt's scaling off.
// A `chosen` scale (the command line's) then stands in for every screen's
// ratio; like a ratio, it never shrinks a frame below 640 x 480.
void TakeOverScaling(std::optional<int> chosen);

// The device pixels per pixel the desktop asks for on `screen`: its DPI over
// 96 (Xft.dpi on X), times the output's own scale (on Wayland), or its entry
// in QT_SCREEN_SCALE_FACTORS; times QT_SCALE_FACTOR, as Qt itself would have
// scaled it; or the scale chosen for this run.
double DesktopRatio(const QScreen* screen);

} // namespace zomka
