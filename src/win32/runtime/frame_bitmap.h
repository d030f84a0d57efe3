#pragma once
// The saver's pixels on Windows: a frame in a DIB section that GDI copies to
// the screen.
#include "core/runtime/surface.h"

#include <windows.h>


namespace zomka {

// A 32 bits per pixel, top-down DIB section: the parade paints into its
// bits, GDI's BitBlt copies from it. Valid when bitmap() is not null.
class DibFrame {
public:
    DibFrame(int width, int height);
    ~DibFrame();
    DibFrame(const DibFrame&) = delete;
    DibFrame& operator=(const DibFrame&) = delete;

    HBITMAP bitmap() const { return bitmap_; }
    const Surface& pixels() const { return pixels_; }

private:
    HBITMAP bitmap_ = nullptr;
    Surface pixels_;
};

// The header of a 32 bits per pixel, top-down bitmap of our surfaces' order.
BITMAPINFO TopDown32(int width, int height);

} // namespace zomka
