/*
 * Gives 32-bit top-down pixels in two ways. A frame is a DIB section whose bits are also its
 * surface, so what is painted there is at once in the bitmap GDI copies from. A resource's picture
 * is copied out into a vector instead, and its bitmap handle is freed before the pixels are
 * returned.
 */
#include "frame_bitmap.h"

namespace zomka {
namespace {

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

} // namespace

DibFrame::DibFrame(int width, int height)
{
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Rows of 32-bit pixels need no padding, so the stride is the width itself.
    if (bitmap_)
        pixels_ = { static_cast<std::uint32_t*>(bits), width, height, width };
}

DibFrame::~DibFrame()
{
    if (bitmap_)
        DeleteObject(bitmap_);
}

ResourcePixels LoadResourcePixels(HMODULE module, int id)
{
    // As a DIB section the bitmap keeps its own colour table, whatever the display.
    auto bitmap
        = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return {};
    BITMAP size {};
    GetObjectW(bitmap, sizeof size, &size);

    ResourcePixels pixels;
    pixels.width = size.bmWidth;
    pixels.height = size.bmHeight;
    pixels.bits.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    BITMAPINFO info = TopDown32(pixels.width, pixels.height);
    HDC screen = GetDC(nullptr);
    // GDI converts any colour depth to the 32 bits asked for; fewer rows than the picture has
    // count as failure.
    const int rows = GetDIBits(screen, bitmap, 0, pixels.height, pixels.bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    if (rows != pixels.height)
        return {};
    // GDI leaves the top byte 0; our pixels are opaque.
    for (std::uint32_t& pixel : pixels.bits)
        pixel |= 0xFF000000u;
    return pixels;
}

} // namespace zomka
