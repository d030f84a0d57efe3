#pragma once
// A saver window's pixels: a DIB section of the window's size, which the run
// paints into, held in a memory DC for GDI to copy to the screen.
#include "win32/runtime/frame_bitmap.h"

#include <windows.h>

#include <memory>

namespace zomka {

class ParadeFrame {
public:
    // Valid when made().
    ParadeFrame(int width, int height);
    ~ParadeFrame();
    ParadeFrame(const ParadeFrame&) = delete;
    ParadeFrame& operator=(const ParadeFrame&) = delete;

    bool made() const { return dib_ != nullptr; }

    // A new DIB section of a new size. False when it could not be made; the old one stays.
    bool Reshape(int width, int height);

    // The frame's pixels in `rect` onto `target`, at the same place.
    void CopyTo(HDC target, const RECT& rect) const;

    const Surface& pixels() const { return dib_->pixels(); }

private:
    bool Select(std::unique_ptr<DibFrame> dib);

    std::unique_ptr<DibFrame> dib_;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

} // namespace zomka
