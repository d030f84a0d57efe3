#pragma once
#include "core/runtime/colour.h"

class QPaintDevice;

namespace zomka {

// As the display behind `hdc` (a widget, an image) would show `color`.
COLORREF GetNearestColor(const QPaintDevice* hdc, COLORREF color);

} // namespace zomka
