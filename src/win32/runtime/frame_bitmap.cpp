/*
 * Creates the DIB section and describes its layout; a DibFrame owns its bitmap, and the pixel view
 * is good only while that lives.
 */
#include "frame_bitmap.h"

namespace zomka {

BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as our surfaces run
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

DibFrame::DibFrame(int width, int height)
{
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Rows of 32-bit pixels already end on a DIB's four-byte boundary, so each is exactly width
    // pixels long.
    if (bitmap_)
        pixels_ = { static_cast<std::uint32_t*>(bits), width, height, width };
}

DibFrame::~DibFrame()
{
    if (bitmap_)
        DeleteObject(bitmap_);
}

} // namespace zomka
