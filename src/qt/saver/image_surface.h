#pragma once
// A QImage's pixels as the raster copies see them.
#include "core/runtime/surface.h"

#include <QImage>

namespace zomka {

// `image` must be 32 bits per pixel; the view lasts while the image keeps its
// pixels (no resize, no copy-on-write detach).
inline Surface SurfaceOf(QImage& image)
{
    return { reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
        static_cast<int>(image.bytesPerLine() / 4) };
}

} // namespace zomka
