#pragma once
// A saver window's pixels: the parade's session paints into a DIB section of
// the window's size, held in a memory DC for GDI to copy to the screen.
#include "win32/runtime/frame_bitmap.h"
#include "core/saver/saver_session.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace zomka {

class ParadeFrame {
public:
    // A frame of the shape's size, all backdrop, its parade started at `nowNs`.
    // Valid when made().
    ParadeFrame(const SaverLook& look, RandomSource& random, const SaverShape& shape, std::int64_t nowNs);
    ~ParadeFrame();
    ParadeFrame(const ParadeFrame&) = delete;
    ParadeFrame& operator=(const ParadeFrame&) = delete;

    bool made() const { return session_.has_value(); }
    SaverSession& session() { return *session_; }

    // A new size or scale: a new DIB section, the figures marching on into it.
    // False when the DIB section could not be made; the old one stays.
    bool Reshape(const SaverShape& shape);

    // The frame's pixels in `rect` onto `target`, at the same place.
    void CopyTo(HDC target, const RECT& rect) const;

    const Surface& pixels() const { return dib_->pixels(); }

private:
    bool Select(std::unique_ptr<DibFrame> dib);

    std::unique_ptr<DibFrame> dib_;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    std::optional<SaverSession> session_;
};

} // namespace zomka
