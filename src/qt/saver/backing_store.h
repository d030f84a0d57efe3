#pragma once
// Painting straight into the window's own pixels: on a raster window Qt's
// backing store is a 32-bit image, and the widget's paint goes to it.
#include "core/runtime/surface.h"

#include <QSize>

#include <optional>

class QPainter;

namespace zomka {

// The widget's `size` device pixels in the backing store `painter` paints on,
// or nothing when it paints on anything else (a pixmap, a device scaled other
// than by the store's own device pixel ratio).
std::optional<Surface> BackingStoreOf(QPainter& painter, QSize size);

} // namespace zomka
