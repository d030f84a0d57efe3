#pragma once
// The screens as the forms run time sees them, from Qt's.
#include "core/runtime/screen_metrics.h"

#include <string>

class QScreen;

namespace zomka {

ScreenMetrics MetricsOf(const QScreen* screen);

// Why the saver could not be seen, or "" when it can: Qt's offscreen and
// minimal platforms show no windows, and Qt cannot paint on a screen of 8 bits
// per pixel or fewer.
std::string WhyTheSaverCannotShow();
ScreenMetrics Screen(); // the primary screen

} // namespace zomka
