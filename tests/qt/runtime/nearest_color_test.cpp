/*
 * Checks how a requested colour maps to one that a display of a given depth can show. The version
 * that takes the depth as a number is held against a table of expected results, then against its
 * own output, which must map to itself. The version that takes a device is compared with those
 * results for images of several formats, so it has to prove only that it reads the right depth.
 */
#include "qt/runtime/get_nearest_color.h"
#include "core/runtime/nearest_color.h"
#include "core/runtime/standard_palette.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zomka {
namespace {

struct NearestCase {
    int depth;
    COLORREF requested;
    COLORREF expected;
};

TEST(GetNearestColor, DependsOnTheDisplayDepth)
{
    // At depth 16 each channel goes to its nearest step: red 200 is step 24 of 31, or 197; green
    // 200 is step 49 of 63, or 198; blue 250 is step 30 of 31, or 247.
    const NearestCase cases[] = {
        // true colour: the colour itself
        { 24, RGB(200, 200, 250), RGB(200, 200, 250) },
        { 32, RGB(1, 2, 3), RGB(1, 2, 3) },
        // 16 colours: the nearest standard colour
        { 4, RGB(200, 200, 250), RGB(192, 192, 192) },
        { 4, RGB(250, 10, 10), RGB(255, 0, 0) },
        { 4, RGB(100, 0, 0), RGB(128, 0, 0) },
        { 1, RGB(0, 0, 90), RGB(0, 0, 128) },
        // 256 colours: cube, greys and the standard colours
        { 8, RGB(200, 200, 250), RGB(204, 204, 255) },
        { 8, RGB(120, 120, 120), RGB(118, 118, 118) },
        { 8, RGB(192, 192, 192), RGB(192, 192, 192) },
        // high colour: 5-6-5 keeps what it can
        { 16, RGB(255, 255, 255), RGB(255, 255, 255) },
        { 16, RGB(200, 200, 250), RGB(197, 198, 247) },
        { 15, RGB(0, 0, 0), RGB(0, 0, 0) },
    };
    for (const NearestCase& c : cases)
        EXPECT_EQ(NearestColorAtDepth(c.depth, c.requested), c.expected)
            << "depth " << c.depth << " colour " << std::hex << c.requested;
}

TEST(GetNearestColor, ResultIsShownAsItself)
{
    // Whatever a display gives back it can show: asking again changes nothing.
    for (int depth : { 1, 4, 8, 15, 16, 24 })
        for (int v = 0; v < 256; v += 17) {
            const COLORREF once = NearestColorAtDepth(depth, RGB(v, 255 - v, v / 2));
            EXPECT_EQ(NearestColorAtDepth(depth, once), once) << depth;
        }
    for (COLORREF c : StandardPalette16)
        EXPECT_EQ(NearestColorAtDepth(4, c), c);
}

TEST(GetNearestColor, TakesTheDepthFromTheDevice)
{
    QImage indexed(4, 4, QImage::Format_Indexed8);
    QImage mono(4, 4, QImage::Format_Mono);
    QImage rgb16(4, 4, QImage::Format_RGB16);
    QImage rgb32(4, 4, QImage::Format_RGB32);
    // This colour comes out differently at 8, 16 and 32 bits, so a mixed-up depth would show.
    const COLORREF lavender = RGB(200, 200, 250);
    EXPECT_EQ(GetNearestColor(&indexed, lavender), NearestColorAtDepth(8, lavender));
    EXPECT_EQ(GetNearestColor(&mono, lavender), NearestColorAtDepth(1, lavender));
    EXPECT_EQ(GetNearestColor(&rgb16, lavender), NearestColorAtDepth(16, lavender));
    EXPECT_EQ(GetNearestColor(&rgb32, lavender), lavender);
}

} // namespace
} // namespace zomka
