#pragma once
// Rectangles between Qt and the drawing code.
#include "core/runtime/surface.h"

#include <QRect>

namespace zomka {

inline PixelRect ToPixelRect(const QRect& rect)
{
    return { rect.x(), rect.y(), rect.width(), rect.height() };
}

inline QRect ToQRect(const PixelRect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

} // namespace zomka
