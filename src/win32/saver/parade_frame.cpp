/*
 * Swaps DIB sections in and out of one memory DC, from which the window is painted.
 */
#include "parade_frame.h"

namespace zomka {

ParadeFrame::ParadeFrame(int width, int height)
    : dc_(CreateCompatibleDC(nullptr))
{
    if (dc_)
        Select(std::make_unique<DibFrame>(width, height));
}

ParadeFrame::~ParadeFrame()
{
    // dib_ is destroyed after this body, and GDI does not delete a bitmap still selected in a DC.
    if (oldBitmap_)
        SelectObject(dc_, oldBitmap_);
    if (dc_)
        DeleteDC(dc_);
}

bool ParadeFrame::Select(std::unique_ptr<DibFrame> dib)
{
    if (!dib->bitmap())
        return false;
    const HGDIOBJ old = SelectObject(dc_, dib->bitmap());
    // Only the first swap returns the DC's original bitmap; later ones return the DIB that the
    // move below frees.
    if (!oldBitmap_)
        oldBitmap_ = old;
    dib_ = std::move(dib);
    return true;
}

bool ParadeFrame::Reshape(int width, int height)
{
    return Select(std::make_unique<DibFrame>(width, height));
}

void ParadeFrame::CopyTo(HDC target, const RECT& rect) const
{
    BitBlt(
        target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dc_, rect.left, rect.top, SRCCOPY);
}

} // namespace zomka
