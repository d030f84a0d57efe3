// The title card's pixels: the picture with the top frame the session shows
// over its corner, each pixel a block of scale x scale, the frames kept
// within their image's rectangle.
#include "core/title/title_card.h"

#include "core/resources/title2_design.h"
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zomka {
namespace {

constexpr std::int64_t Ms = 1'000'000;

// Pictures of one colour each at the design's sizes; frame k is 0xFF2000kk,
// and frame 4 is a pixel wider than the image, to show the clipping.
struct Pictures {
    test::Pixels picture { 255, 125, 0xFF101010 };
    std::vector<test::Pixels> frames;
    TitlePictures view;

    Pictures()
    {
        for (int k = 0; k < TitleFrameCount; ++k)
            frames.emplace_back(k == 4 ? 46 : 45, 50, 0xFF200000u + static_cast<std::uint32_t>(k));
        view.picture = picture.surface();
        for (int k = 0; k < TitleFrameCount; ++k)
            view.frames[k] = frames[k].surface();
    }
};

TEST(TitleCard, ShowsThePictureWithTheTopFrameAtEachScale)
{
    for (int scale : { 1, 2, 3 }) {
        SCOPED_TRACE(scale);
        Pictures pictures;
        const TitleLayout layout = TitleLayoutOn(ScaleScreen(640 * scale, 480 * scale, scale));
        ASSERT_EQ(layout.frames, (PixelRect { 192 * scale, 56 * scale, 45 * scale, 50 * scale }));
        TitleCard card(pictures.view, layout, scale);
        TitleSession session(0);
        for (int top = 0; top < TitleFrameCount; ++top) {
            SCOPED_TRACE(top);
            card.Paint(session);
            const Surface& pixels = card.pixels();
            ASSERT_EQ(pixels.width, 255 * scale);
            ASSERT_EQ(pixels.height, 125 * scale);
            int wrong = 0;
            for (int y = 0; y < pixels.height; ++y) {
                for (int x = 0; x < pixels.width; ++x) {
                    const bool inFrames = x >= 192 * scale && x < 237 * scale && y >= 56 * scale && y < 106 * scale;
                    const std::uint32_t expected = inFrames ? 0xFF200000u + static_cast<std::uint32_t>(top) : 0xFF101010;
                    wrong += pixels.row(y)[x] != expected;
                }
            }
            EXPECT_EQ(wrong, 0);
            session.Tick(*session.NextDueNs());
        }
    }
}

} // namespace
} // namespace zomka
