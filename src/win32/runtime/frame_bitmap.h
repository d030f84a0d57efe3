#pragma once
// The saver's pixels on Windows: a frame in a DIB section that GDI copies to
// the screen, and the pictures of the program's resources as frame pixels.
#include "core/runtime/surface.h"

#include <windows.h>

#include <cstdint>
#include <vector>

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

// A BITMAP resource's pixels, 0xFFRRGGBB: exact, so that masked copies give
// the picture's own colours.
struct ResourcePixels {
    std::vector<std::uint32_t> bits;
    int width = 0;
    int height = 0;

    Surface view() { return { bits.data(), width, height, width }; }
};

// Empty (no bits) when `module` has no such bitmap.
ResourcePixels LoadResourcePixels(HMODULE module, int id);

} // namespace zomka
