#pragma once
// A saver session on an image of its own, drawn from the stand-in sheet, with
// no window: the session paints each tick where it changed the image, as it
// paints the Windows saver's frame.
#include "core/saver/saver_session.h"
#include "sheet_fixture.h"

namespace zomka::test {

inline constexpr std::uint32_t Backdrop = 0xFFC8C8FA; // 200, 200, 250
inline constexpr int IntervalMs = 150;
inline constexpr std::int64_t IntervalNs = std::int64_t { IntervalMs } * 1'000'000;

struct StandInSession {
    // The form and the screen are one size: W = W0 = width, H = height, in
    // pixels of the parade; the image is `scale` times as large.
    StandInSession(RandomSource& random, int width, int height, bool ghostMode = false, int scale = 1)
        : StandInSession(random,
            { width * scale, height * scale, scale, { double(width), double(width), double(height) } }, ghostMode)
    {
    }

    // An image of the shape's device pixels, which need not be whole
    // multiples of the scale.
    StandInSession(RandomSource& random, const SaverShape& shape, bool ghostMode)
        : image(shape.width, shape.height, 0)
        , session({ sheet.surface(), Backdrop, ghostMode, IntervalMs }, random, shape, 0, image.surface())
    {
    }

    Figures& figures() { return session.figures(); }

    // One tick, an interval after the last, painted where it changed the image.
    std::span<const PixelRect> Tick()
    {
        now += IntervalNs;
        return session.Tick(now).changed;
    }

    // The whole current frame, painted from scratch.
    Pixels Whole() const
    {
        Pixels whole(image.width, image.height, 0);
        session.Paint(whole.surface(), { 0, 0, whole.width, whole.height });
        return whole;
    }

    Pixels sheet = MakeSheet();
    Pixels image;
    SaverSession session;
    std::int64_t now = 0;
};

} // namespace zomka::test
