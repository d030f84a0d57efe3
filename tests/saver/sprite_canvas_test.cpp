#include "saver/sprite_canvas.h"

#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zomka {
namespace {

using test::Black;
using test::Pixels;

constexpr std::uint32_t Backdrop = 0xFFC8C8FA; // 200, 200, 250
// Differs from every backdrop used here, so a pixel that a clear missed stands out.
constexpr std::uint32_t Garbage = 0xFF123456;

// What one figure of the stand-in sheet leaves at (x, y) when drawn with its
// corner at `corner` on `backdrop`.
std::uint32_t ExpectedPixel(int x, int y, PoseCell cell, int cornerX, int cornerY, std::uint32_t backdrop)
{
    const int dx = x - cornerX;
    const int dy = y - cornerY;
    const bool inFigure = dx >= test::FigureLeft && dx <= test::FigureRight && dy >= test::FigureTop
        && dy <= test::FigureBottom;
    if (!inFigure)
        return backdrop;
    // The outline row is black in every pose, so it is tested before the colour that depends on
    // the cell.
    if (dy == test::OutlineRow)
        return Black;
    // The colour names its source: red holds the cell, green the column and blue the row within
    // the figure. Column 1, row 2 gives red 0x80 | 4 | 2 = 0x86, so a wrong pose or a shift by one
    // pixel fails the comparison.
    return Black | static_cast<std::uint32_t>(0x80 | cell.column << 2 | cell.row) << 16
        | static_cast<std::uint32_t>(dx) << 8 | static_cast<std::uint32_t>(dy);
}

// The image starts out as garbage, and at 120 x 100 it has room around a whole figure of 50 x 63.
struct CanvasFixture : ::testing::Test {
    Pixels sheet = test::MakeSheet();
    Pixels image { 120, 100, Garbage };
};

struct BackdropCase {
    const char* name;
    std::uint32_t pixel;
};

class MaskComposition : public CanvasFixture, public ::testing::WithParamInterface<BackdropCase> { };

// Under the white mask the backdrop stays, whatever its colour; inside the
// silhouette only the pose shows, black outlines included.
TEST_P(MaskComposition, KeepsTheBackdropBesideTheFigureAndItsOutlinesBlack)
{
    const std::uint32_t backdrop = GetParam().pixel;
    SpriteCanvas canvas(image.surface(), sheet.surface(), backdrop, 1);
    canvas.Clear();
    constexpr PoseCell cell { 1, 2 };
    canvas.Draw(30, 20, cell);

    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.at(x, y), ExpectedPixel(x, y, cell, 30, 20, backdrop)) << "at " << x << "," << y;
}

// On the dark backdrop a lost outline could not be told from the background, so the light and
// middle ones are needed to prove that outlines are drawn.
INSTANTIATE_TEST_SUITE_P(Backdrops, MaskComposition,
    ::testing::Values(BackdropCase { "light", 0xFFFFFFFF }, BackdropCase { "dark", 0xFF000000 },
        BackdropCase { "mid", 0xFF808080 }, BackdropCase { "default", Backdrop }),
    [](const auto& info) { return std::string(info.param.name); });

struct Rounding {
    double x, y;
    int drawnX, drawnY;
};

class HalfwayPositions : public CanvasFixture, public ::testing::WithParamInterface<Rounding> { };

// A position halfway between two pixels goes to the even one.
TEST_P(HalfwayPositions, AreDrawnAtTheEvenNeighbour)
{
    SpriteCanvas canvas(image.surface(), sheet.surface(), Backdrop, 1);
    canvas.Clear();
    canvas.Draw(GetParam().x, GetParam().y, { 0, 0 });

    const auto found = test::FindFigures(image);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].x, GetParam().drawnX);
    EXPECT_EQ(found[0].y, GetParam().drawnY);
}

// 20.5 goes down to 20 but 21.5 up to 22, where always rounding halves up would give 21 for the
// first. 21.4999 and 11.5001 are not halves and go to the nearest pixel. The negative pair ends at
// 0 and -2, so that figure is also cut by the top edge.
INSTANTIATE_TEST_SUITE_P(Halves, HalfwayPositions,
    ::testing::Values(Rounding { 20.5, 10.5, 20, 10 }, Rounding { 21.5, 11.5, 22, 12 },
        Rounding { 21.4999, 11.5001, 21, 12 }, Rounding { -0.5, -1.5, 0, -2 }, Rounding { 40.0, 30.0, 40, 30 }));

struct Clipping {
    int x, y;
    PixelRect reported; // the figure's rectangle inside the 120 x 100 image, or empty
};

class EdgeFigures : public CanvasFixture, public ::testing::WithParamInterface<Clipping> { };

// Figures over an edge are drawn in part, and only their visible part is
// reported as changed.
TEST_P(EdgeFigures, AreClippedAndReportedClipped)
{
    const Clipping& c = GetParam();
    SpriteCanvas canvas(image.surface(), sheet.surface(), Backdrop, 1);
    canvas.Clear();
    canvas.Draw(c.x, c.y, { 0, 3 });

    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.at(x, y), ExpectedPixel(x, y, { 0, 3 }, c.x, c.y, Backdrop)) << "at " << x << "," << y;
    const auto changed = canvas.Changed();
    // The first entry is the whole-image clear, so figures start at index 1. Stopping on an empty
    // list also keeps the unsigned subtraction below from wrapping round.
    ASSERT_GE(changed.size(), 1u);
    const std::size_t drawn = changed.size() - 1; // after the whole-image clear
    // A width of 0 marks a figure wholly outside; it must add no entry, not even an empty one.
    if (c.reported.width == 0) {
        EXPECT_EQ(drawn, 0u);
        return;
    }
    ASSERT_EQ(drawn, 1u);
    EXPECT_EQ(changed[1].x, c.reported.x);
    EXPECT_EQ(changed[1].y, c.reported.y);
    EXPECT_EQ(changed[1].width, c.reported.width);
    EXPECT_EQ(changed[1].height, c.reported.height);
}

// A corner at -20, -30 leaves 30 x 33 of the 50 x 63 pixels visible, and one at 100, 80 leaves 20
// x 20. At x -50 or y 100 the figure just touches the image from outside and nothing shows. The
// last case takes the ends of the 16-bit range.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeFigures,
    ::testing::Values(Clipping { -20, -30, { 0, 0, 30, 33 } }, Clipping { 100, 80, { 100, 80, 20, 20 } },
        Clipping { 10, 20, { 10, 20, 50, 63 } }, Clipping { -50, 0, {} }, Clipping { 0, 100, {} },
        Clipping { -32768, 32767, {} }));

TEST_F(CanvasFixture, FirstClearFillsTheWholeImage)
{
    SpriteCanvas canvas(image.surface(), sheet.surface(), Backdrop, 1);
    canvas.Clear();

    EXPECT_TRUE(std::all_of(image.bits.begin(), image.bits.end(), [](std::uint32_t p) { return p == Backdrop; }));
    ASSERT_EQ(canvas.Changed().size(), 1u);
    EXPECT_EQ(canvas.Changed()[0].width, image.width);
    EXPECT_EQ(canvas.Changed()[0].height, image.height);
}

// Later clears touch only what the last frame drew and report it, then
// everything drawn since.
TEST_F(CanvasFixture, LaterClearsFillOnlyWhatTheLastFrameDrew)
{
    SpriteCanvas canvas(image.surface(), sheet.surface(), Backdrop, 1);
    canvas.Clear();
    canvas.Draw(10, 10, { 0, 0 });
    image.at(115, 95) = Garbage; // outside every figure: a later clear must not reach it

    canvas.Clear();
    EXPECT_EQ(image.at(115, 95), Garbage);
    // The mark has done its work; with the backdrop put back, the check of the whole image tells
    // whether the figure was cleared.
    image.at(115, 95) = Backdrop;
    EXPECT_TRUE(std::all_of(image.bits.begin(), image.bits.end(), [](std::uint32_t p) { return p == Backdrop; }));
    // The entries of the first frame are gone: only the rectangle just cleared is left, and it is
    // where the figure had been.
    ASSERT_EQ(canvas.Changed().size(), 1u);
    EXPECT_EQ(canvas.Changed()[0].x, 10);
    EXPECT_EQ(canvas.Changed()[0].y, 10);

    canvas.Draw(60, 30, { 1, 1 });
    ASSERT_EQ(canvas.Changed().size(), 2u);
    EXPECT_EQ(canvas.Changed()[1].x, 60);
    EXPECT_EQ(canvas.Changed()[1].height, 63);
}

TEST_F(CanvasFixture, ForgettingWhatWasDrawnMakesTheNextClearWhole)
{
    SpriteCanvas canvas(image.surface(), sheet.surface(), Backdrop, 1);
    canvas.Clear();
    canvas.Draw(10, 10, { 0, 0 });
    image.at(115, 95) = Garbage;

    // Must come before Clear. The mark lies outside the figure, so only a whole clear can remove
    // it.
    canvas.ForgetDrawn();
    canvas.Clear();
    EXPECT_TRUE(std::all_of(image.bits.begin(), image.bits.end(), [](std::uint32_t p) { return p == Backdrop; }));
}

// More figures than a frame keeps track of must still be cleared.
TEST_F(CanvasFixture, TooManyFiguresForTheRecordStillClearFully)
{
    Pixels big(400, 300);
    SpriteCanvas canvas(big.surface(), sheet.surface(), Backdrop, 1);
    canvas.Clear();
    // Three times the record's capacity is drawn. The corners vary with n, and x stays below 350,
    // so the figures spread over the image without passing its right edge.
    for (int n = 0; n < 3 * SpriteCanvas::MaxSprites; ++n)
        canvas.Draw(n * 7 % 350, n * 13 % 240, { n % 2, n % 4 });
    const bool reportsWhole = std::any_of(canvas.Changed().begin(), canvas.Changed().end(),
        [&](const PixelRect& r) { return r.width == big.width && r.height == big.height; });
    EXPECT_TRUE(reportsWhole);

    // The figures beyond the record must vanish too, so this clear cannot go by recorded
    // rectangles alone.
    canvas.Clear();
    EXPECT_TRUE(std::all_of(big.bits.begin(), big.bits.end(), [](std::uint32_t p) { return p == Backdrop; }));
}

} // namespace
} // namespace zomka
