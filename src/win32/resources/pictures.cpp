/*
 * Turns bitmap resources into opaque 32-bit pixels and keeps them for a run. RunResources loads
 * each picture DesignPictures asks for, stores it in its map and hands back a view into the stored
 * pixels, so it must outlive the users of those views.
 */
#include "pictures.h"

#include "win32/runtime/frame_bitmap.h"
#include "win32/runtime/resource_ids.h"

namespace zomka {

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
    const int rows = GetDIBits(screen, bitmap, 0, pixels.height, pixels.bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    // A partial read counts as a failure and gives no pixels.
    if (rows != pixels.height)
        return {};
    // GDI leaves the top byte 0; our pixels are opaque.
    for (std::uint32_t& pixel : pixels.bits)
        pixel |= 0xFF000000u;
    return pixels;
}

int ResourceIdOf(Picture picture)
{
    switch (picture) {
    case Picture::MarcherSheet:
        return IDB_MARCHER_SHEET;
    case Picture::TitlePicture:
        return IDB_TITLE_PICTURE;
    case Picture::TitleFrame0:
    case Picture::TitleFrame1:
    case Picture::TitleFrame2:
    case Picture::TitleFrame3:
    case Picture::TitleFrame4:
        // Relies on consecutive resource ids in the enumerators' order: TitleFrame3 gives
        // IDB_TITLE_FRAME0 + 3.
        return IDB_TITLE_FRAME0 + (static_cast<int>(picture) - static_cast<int>(Picture::TitleFrame0));
    default:
        return 0;
    }
}

RunResources::RunResources(HMODULE module)
    : pictures_(DesignPictures([this, module](Picture picture) {
        // Map entries stay where they are as others are added, so earlier views remain valid. The
        // map and flag are declared before pictures_, so both exist when this runs.
        ResourcePixels& pixels = pixels_[picture] = LoadResourcePixels(module, ResourceIdOf(picture));
        // One empty picture makes this false for good.
        loaded_ = loaded_ && !pixels.bits.empty();
        return pixels.view();
    }))
{
}

} // namespace zomka
