#include "core/saver/sprite_canvas.h"

#include "core/runtime/bitblt.h"
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace zomka {
namespace {

using test::Black;
using test::Pixels;

constexpr std::uint32_t Backdrop = 0xFFC8C8FA; // 200, 200, 250
constexpr std::uint32_t Garbage = 0xFF123456;

// What one figure of the stand-in sheet leaves at (x, y) when drawn with its
// corner at `corner` on `backdrop`.
std::uint32_t ExpectedPixel(int x, int y, PoseCell cell, int cornerX, int cornerY, std::uint32_t backdrop)
{
    const int dx = x - cornerX;
    const int dy = y - cornerY;
    const bool inFigure
        = dx >= test::FigureLeft && dx <= test::FigureRight && dy >= test::FigureTop && dy <= test::FigureBottom;
    if (!inFigure)
        return backdrop;
    if (dy == test::OutlineRow)
        return Black;
    return Black | static_cast<std::uint32_t>(0x80 | cell.column << 2 | cell.row) << 16
        | static_cast<std::uint32_t>(dx) << 8 | static_cast<std::uint32_t>(dy);
}

struct CanvasFixture : ::testing::Test {
    // Paints the canvas's whole frame onto `image`.
    void PaintAll(const SpriteCanvas& canvas) { canvas.Paint(image.surface(), { 0, 0, image.width, image.height }); }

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
    SpriteCanvas canvas(image.width, image.height, sheet.surface(), backdrop, 1);
    canvas.Clear();
    constexpr PoseCell cell { 1, 2 };
    canvas.Draw(30, 20, cell);
    PaintAll(canvas);

    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.at(x, y), ExpectedPixel(x, y, cell, 30, 20, backdrop)) << "at " << x << "," << y;
}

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
    SpriteCanvas canvas(image.width, image.height, sheet.surface(), Backdrop, 1);
    canvas.Clear();
    canvas.Draw(GetParam().x, GetParam().y, { 0, 0 });
    PaintAll(canvas);

    const auto found = test::FindFigures(image);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].x, GetParam().drawnX);
    EXPECT_EQ(found[0].y, GetParam().drawnY);
}

INSTANTIATE_TEST_SUITE_P(Halves, HalfwayPositions,
    ::testing::Values(Rounding { 20.5, 10.5, 20, 10 }, Rounding { 21.5, 11.5, 22, 12 },
        Rounding { 21.4999, 11.5001, 21, 12 }, Rounding { -0.5, -1.5, 0, -2 }, Rounding { 40.0, 30.0, 40, 30 }));

struct Clipping {
    int x, y;
    PixelRect reported; // the figure's rectangle inside the 120 x 100 image, or empty
};

class EdgeFigures : public CanvasFixture, public ::testing::WithParamInterface<Clipping> { };

// Figures over an edge are painted in part, and only their visible part is
// reported as changed.
TEST_P(EdgeFigures, ArePaintedAndReportedClipped)
{
    const Clipping& c = GetParam();
    SpriteCanvas canvas(image.width, image.height, sheet.surface(), Backdrop, 1);
    canvas.Clear();
    ASSERT_EQ(canvas.Changed().size(), 1u); // the start: the whole image
    canvas.Clear();
    canvas.Draw(c.x, c.y, { 0, 3 });
    PaintAll(canvas);

    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.at(x, y), ExpectedPixel(x, y, { 0, 3 }, c.x, c.y, Backdrop)) << "at " << x << "," << y;
    const auto changed = canvas.Changed();
    if (c.reported.width == 0) {
        EXPECT_EQ(changed.size(), 0u);
        return;
    }
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].x, c.reported.x);
    EXPECT_EQ(changed[0].y, c.reported.y);
    EXPECT_EQ(changed[0].width, c.reported.width);
    EXPECT_EQ(changed[0].height, c.reported.height);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeFigures,
    ::testing::Values(Clipping { -20, -30, { 0, 0, 30, 33 } }, Clipping { 100, 80, { 100, 80, 20, 20 } },
        Clipping { 10, 20, { 10, 20, 50, 63 } }, Clipping { -50, 0, {} }, Clipping { 0, 100, {} },
        Clipping { -32768, 32767, {} }));

struct Move {
    const char* name;
    double fromX, fromY, toX, toY;
    std::vector<std::array<int, 4>> changed; // x, y, width, height
};

class Moves : public CanvasFixture, public ::testing::WithParamInterface<Move> { };

// A figure that moved a little repaints one rectangle over both its places;
// one that jumped (a wrap) repaints the two places apart.
TEST_P(Moves, ReportTheOldAndTheNewPlace)
{
    const Move& m = GetParam();
    SpriteCanvas canvas(400, 300, sheet.surface(), Backdrop, 1);
    canvas.Clear();
    canvas.Draw(m.fromX, m.fromY, { 0, 0 });
    canvas.Changed();
    canvas.Clear();
    canvas.Draw(m.toX, m.toY, { 0, 1 });
    std::vector<std::array<int, 4>> changed;
    for (const PixelRect& r : canvas.Changed())
        changed.push_back({ r.x, r.y, r.width, r.height });
    EXPECT_EQ(changed, m.changed);
}

INSTANTIATE_TEST_SUITE_P(Figures, Moves,
    ::testing::Values(Move { "Step", 10, 10, 13, 12, { { 10, 10, 53, 65 } } },
        Move { "StandingStill", 40, 30, 40, 30, { { 40, 30, 50, 63 } } },
        Move { "Wrap", 350, 100, 0, 200, { { 350, 100, 50, 63 }, { 0, 200, 50, 63 } } },
        Move { "OffTheBottom", 10, 290, 10, 310, { { 10, 290, 50, 10 } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasFixture, ForgettingWhatWasDrawnReportsTheWholeImage)
{
    SpriteCanvas canvas(image.width, image.height, sheet.surface(), Backdrop, 1);
    canvas.Clear();
    canvas.Changed();
    canvas.Clear();
    canvas.Draw(10, 10, { 0, 0 });
    canvas.ForgetDrawn();
    const auto changed = canvas.Changed();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].width, image.width);
    EXPECT_EQ(changed[0].height, image.height);
}

// At scale 2 a figure is its cell in 2 x 2 blocks, and it stops where the
// whole scaled pixels end: the odd column and row left over stay backdrop.
TEST_F(CanvasFixture, AtScale2KeepsToTheWholeScaledPixels)
{
    Pixels scaledSheet(sheet.width * 2, sheet.height * 2);
    ScaleUp(scaledSheet.surface(), sheet.surface(), 2);
    Pixels odd(121, 101, Garbage);
    SpriteCanvas canvas(odd.width, odd.height, scaledSheet.surface(), Backdrop, 2);
    canvas.Clear();
    canvas.Draw(20, 10, { 0, 2 });
    canvas.Paint(odd.surface(), { 0, 0, odd.width, odd.height });

    for (int y = 0; y < odd.height; ++y) {
        for (int x = 0; x < odd.width; ++x) {
            const bool strip = x == 120 || y == 100;
            const std::uint32_t expected = strip ? Backdrop : ExpectedPixel(x / 2, y / 2, { 0, 2 }, 20, 10, Backdrop);
            ASSERT_EQ(odd.at(x, y), expected) << "at " << x << "," << y;
        }
    }
}

} // namespace
} // namespace zomka
