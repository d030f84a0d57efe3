/*
 * Hands the device's colour depth to NearestColorAtDepth, taking 32 bits for a null device.
 */
#include "get_nearest_color.h"

#include "core/runtime/nearest_color.h"

#include <QPaintDevice>

namespace zomka {

COLORREF GetNearestColor(const QPaintDevice* hdc, COLORREF color)
{
    return NearestColorAtDepth(hdc ? hdc->depth() : 32, color);
}

} // namespace zomka
