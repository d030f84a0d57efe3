// The two sprite sheets: gutters, the pose/mask pairing and the figures' extent.
#include "picture_files.h"
#include "core/resources/sheet_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace zomka::test {
namespace {

struct SheetCase {
    const char* file;
    const SheetGrid* grid;
};

// Lets a failing case be reported by its sheet's file name.
void PrintTo(const SheetCase& c, std::ostream* out)
{
    *out << c.file;
}

const SheetCase Sheets[] = {
    { "marcher_sheet.bmp", &MarcherSheet },
    { "ghost_sheet.bmp", &GhostSheet },
};

// Bounds are inclusive. The starting values are reversed on purpose, so the first pixel taken in
// sets all four sides, and a right side still at -1 means that nothing was found.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// One pose cell and its mask cell, read out of a sheet.
struct PosePair {
    PaletteImage pose;
    PaletteImage mask;

    // The mask decides what belongs to the figure, not the pose: a black pose pixel may be an
    // outline of the figure or plain background, and the pose alone can't tell them apart.
    bool Figure(int x, int y) const { return mask.at(x, y) == Black; }

    // Grows the box over each figure pixel. Figure pixels at (3, 9) and (7, 4) give left 3, top 4,
    // right 7, bottom 9.
    Box FigureBox() const
    {
        Box box;
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                if (Figure(x, y))
                    box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                        std::max(box.bottom, y) };
        return box;
    }
};

std::string At(int x, int y)
{
    return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The rectangle must lie within the sheet, as the coordinates are passed on unchecked. The fill
// index 0 is overwritten in each pixel.
PaletteImage Crop(const PaletteImage& sheet, int left, int top, int width, int height)
{
    PaletteImage cell(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            cell.set(x, y, sheet.at(left + x, top + y));
    return cell;
}

// The left half of the columns holds poses and the right half their masks in the same arrangement,
// so a mask lies poseColumns to the right of its pose. Pairs come out column by column: with four
// rows, pose (1, 2) is at index 1 * 4 + 2 = 6. The extent test below depends on that order.
std::vector<PosePair> PosePairs(const PaletteImage& sheet, const SheetGrid& grid)
{
    std::vector<PosePair> pairs;
    const int poseColumns = grid.columns / 2;
    for (int column = 0; column < poseColumns; ++column)
        for (int row = 0; row < grid.rows; ++row)
            pairs.push_back({ Crop(sheet, grid.CellX(column), grid.CellY(row), grid.cellWidth, grid.cellHeight),
                Crop(sheet, grid.CellX(column + poseColumns), grid.CellY(row), grid.cellWidth, grid.cellHeight) });
    return pairs;
}

class SpriteSheet : public ::testing::TestWithParam<SheetCase> {
protected:
    // Decoded afresh for each test, since a new fixture object is made every time. A missing file
    // throws here, before the test body starts.
    PaletteImage sheet = DecodeBitmap(PictureBytes(GetParam().file));
    const SheetGrid& grid = *GetParam().grid;
};

TEST_P(SpriteSheet, HasBlueGuttersAroundEveryCell)
{
    // The sizes are checked first because the cell positions mean nothing on a sheet of another
    // size.
    ASSERT_EQ(sheet.width, grid.Width());
    ASSERT_EQ(sheet.height, grid.Height());
    // A cell takes in its left and top edges but not the column and row just past it, which
    // already belong to the gutter.
    auto inCell = [&](int x, int y) {
        for (int c = 0; c < grid.columns; ++c)
            for (int r = 0; r < grid.rows; ++r)
                if (x >= grid.CellX(c) && x < grid.CellX(c) + grid.cellWidth && y >= grid.CellY(r)
                    && y < grid.CellY(r) + grid.cellHeight)
                    return true;
        return false;
    };
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            if (!inCell(x, y)) {
                ASSERT_EQ(sheet.at(x, y), Blue) << "gutter pixel" << At(x, y);
            }
        }
    }
}

TEST_P(SpriteSheet, MasksAreBlackAndWhiteAndCoverEveryColouredPosePixel)
{
    int cell = 0;
    for (const PosePair& pair : PosePairs(sheet, grid)) {
        SCOPED_TRACE("pose " + std::to_string(cell++));
        for (int y = 0; y < pair.pose.height; ++y)
            for (int x = 0; x < pair.pose.width; ++x) {
                // A third colour in the mask would mix bits into the backdrop when the figure is
                // drawn with AND and OR.
                const int m = pair.mask.at(x, y);
                ASSERT_TRUE(m == Black || m == White) << "mask pixel" << At(x, y);
                // A coloured pixel under a white mask would be ORed into the backdrop and tint it,
                // so colour is allowed just where the mask is black.
                if (pair.pose.at(x, y) != Black) {
                    ASSERT_TRUE(pair.Figure(x, y)) << "coloured pose pixel under white mask" << At(x, y);
                }
            }
    }
}

// The white part of a mask must be exactly the black background that reaches
// the cell's edge: it holds every black edge pixel, it never stops at a black
// pose pixel, and none of it is an enclosed hole. Returns the first breach.
std::string FloodRuleBreach(const PosePair& pair)
{
    const int w = pair.pose.width, h = pair.pose.height;
    // Guards each neighbour lookup, because the neighbours of an edge pixel can lie outside the
    // cell.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    auto backdrop = [&](int x, int y) { return !pair.Figure(x, y); };
    auto onEdge = [&](int x, int y) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; };
    // Only the four direct neighbours count, so background areas that touch just at a corner are
    // not connected.
    auto neighbours = [](int x, int y) {
        return std::array<std::pair<int, int>, 4> { { { x + 1, y }, { x - 1, y }, { x, y + 1 }, { x, y - 1 } } };
    };

    // One flag per pixel, row by row: in a cell 50 wide, (3, 2) is at 2 * 50 + 3 = 103.
    std::vector<char> reached(static_cast<std::size_t>(w * h), 0);
    std::vector<std::pair<int, int>> pending;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (onEdge(x, y) && pair.pose.at(x, y) == Black && !backdrop(x, y))
                return "black edge pixel masked as figure" + At(x, y);
            if (!backdrop(x, y))
                continue;
            // Looks from a background pixel at its neighbours. A black pose pixel that the mask
            // counts as figure here means the background ends although its colour goes on, so
            // figures need a coloured rim against it.
            for (auto [nx, ny] : neighbours(x, y)) {
                if (inside(nx, ny) && pair.pose.at(nx, ny) == Black && !backdrop(nx, ny))
                    return "background stops short" + At(nx, ny);
            }
            // Background pixels on the edge are the seeds of the fill that follows.
            if (onEdge(x, y)) {
                reached[static_cast<std::size_t>(y * w + x)] = 1;
                pending.emplace_back(x, y);
            }
        }
    }
    // Spreads from the seeds through white mask pixels. Each pixel is flagged as it is pushed, not
    // when it is popped, so none enters the list twice and the loop must end.
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        for (auto [nx, ny] : neighbours(x, y)) {
            if (inside(nx, ny) && backdrop(nx, ny) && !reached[static_cast<std::size_t>(ny * w + nx)]) {
                reached[static_cast<std::size_t>(ny * w + nx)] = 1;
                pending.emplace_back(nx, ny);
            }
        }
    }
    // White pixels the fill never reached are shut in by the figure, and the backdrop would show
    // through them as a hole.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (backdrop(x, y) && !reached[static_cast<std::size_t>(y * w + x)])
                return "enclosed white mask pixel" + At(x, y);
        }
    }
    return "";
}

TEST_P(SpriteSheet, MaskIsWhiteExactlyWhereTheBackgroundReachesTheEdge)
{
    int cell = 0;
    for (const PosePair& pair : PosePairs(sheet, grid))
        EXPECT_EQ(FloodRuleBreach(pair), "") << "pose " << cell++;
}

TEST_P(SpriteSheet, FiguresStayClearOfTheCellEdge)
{
    int cell = 0;
    for (const PosePair& pair : PosePairs(sheet, grid)) {
        SCOPED_TRACE("pose " + std::to_string(cell++));
        const Box box = pair.FigureBox();
        // Must come first: an empty box has left and top at 1 << 20 and right at -1, so the four
        // margin checks below would pass on it.
        ASSERT_GE(box.right, 0) << "empty pose";
        EXPECT_GE(box.left, 1);
        EXPECT_GE(box.top, 1);
        // The last column is cellWidth - 1, so - 2 leaves one free pixel, the same margin as on
        // the left.
        EXPECT_LE(box.right, grid.cellWidth - 2);
        EXPECT_LE(box.bottom, grid.cellHeight - 2);
    }
}

TEST_P(SpriteSheet, PosesAreAllDifferent)
{
    const std::vector<PosePair> pairs = PosePairs(sheet, grid);
    // Compares each pair of poses once, by palette indices; a pose that differs in a single pixel
    // counts as different.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        for (std::size_t j = i + 1; j < pairs.size(); ++j)
            EXPECT_NE(pairs[i].pose.pixels, pairs[j].pose.pixels) << "poses " << i << " and " << j << " are the same";
}

// The name comes from the grid's address, so a third sheet would also be called Ghost and clash
// until this is extended.
INSTANTIATE_TEST_SUITE_P(Shipped, SpriteSheet, ::testing::ValuesIn(Sheets),
    [](const auto& info) { return std::string(info.param.grid == &MarcherSheet ? "Marcher" : "Ghost"); });

// Where each marcher figure lies in its cell: the walkers, the acrobat and the
// runner keep to about x 7..45, y 7..58; the marcher with its ghost fills the cell.
TEST(MarcherSheet, FiguresLieWhereTheParadeExpectsThem)
{
    const std::vector<PosePair> pairs = PosePairs(DecodeBitmap(PictureBytes("marcher_sheet.bmp")), MarcherSheet);
    struct Extent {
        PoseCell cell;
        Box inside;  // the figure keeps within this box
        Box reaches; // and covers at least this one
    };
    // With these limits and the first row's inner box, left and top must fall in 5..14, right in
    // 38..46 and bottom in 56..58.
    const Box usual { 5, 5, 46, 58 };
    const Extent extents[] = {
        { { 0, 0 }, usual, { 14, 14, 38, 56 } },
        { { 0, 1 }, usual, { 14, 14, 38, 56 } },
        { { 0, 2 }, usual, { 14, 14, 38, 56 } },
        { { 0, 3 }, { 1, 3, 49, 58 }, { 4, 8, 46, 56 } },
        { { 1, 0 }, usual, { 14, 14, 38, 56 } },
        { { 1, 1 }, usual, { 14, 14, 38, 56 } },
        { { 1, 2 }, usual, { 16, 14, 36, 52 } },
        { { 1, 3 }, usual, { 16, 14, 36, 52 } },
    };
    for (const Extent& e : extents) {
        SCOPED_TRACE("cell (" + std::to_string(e.cell.column) + ", " + std::to_string(e.cell.row) + ")");
        // Turns the cell into its place in the column-by-column list that PosePairs builds.
        const Box box = pairs[static_cast<std::size_t>(e.cell.column * MarcherSheet.rows + e.cell.row)].FigureBox();
        EXPECT_GE(box.left, e.inside.left);
        EXPECT_GE(box.top, e.inside.top);
        EXPECT_LE(box.right, e.inside.right);
        EXPECT_LE(box.bottom, e.inside.bottom);
        // The comparisons turn round here: the figure must reach at least as far out as the inner
        // box, which catches one that is too small or shifted.
        EXPECT_LE(box.left, e.reaches.left);
        EXPECT_LE(box.top, e.reaches.top);
        EXPECT_GE(box.right, e.reaches.right);
        EXPECT_GE(box.bottom, e.reaches.bottom);
    }
}

} // namespace
} // namespace zomka::test
