/*
 * Checks the block copy on small surfaces in memory: how each raster operation combines pixels,
 * how a copy is clipped, and how a mask and a pose together draw a sprite. Every surface carries a
 * guard band, and the clipping test compares each destination pixel with a position worked out
 * separately, then looks at the band. A copy that is misplaced, too large or out of bounds
 * therefore fails on the pixel concerned or on the guard count.
 */
#include "core/runtime/bitblt.h"

#include <gtest/gtest.h>

#include <vector>

namespace zomka {
namespace {

// A surface with a guard band of sentinel pixels around it, so any write
// outside the surface shows.
struct GuardedSurface {
    static constexpr int Guard = 8;
    static constexpr std::uint32_t Sentinel = 0xDEADBEEF;
    int width, height;
    std::vector<std::uint32_t> pixels;

    // The whole buffer starts as Sentinel and only the inner w x h pixels then take the fill,
    // which leaves the band around them marked.
    GuardedSurface(int w, int h, std::uint32_t fill)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>((w + 2 * Guard) * (h + 2 * Guard)), Sentinel)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = fill;
    }
    int stride() const { return width + 2 * Guard; }
    // Coordinates are relative to the surface, so the band has negative ones: at(-8, -8) is
    // element 0. On a surface 10 wide the stride is 26, and at(0, 0) is element 8 * 26 + 8 = 216.
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>((y + Guard) * stride() + x + Guard)]; }
    // Points into pixels without owning them, so it is good only while this object lives. The
    // stride spans both side bands.
    Surface view() { return { &at(0, 0), width, height, stride() }; }
    // The band is everything but the inner pixels: for 10 x 8 that is 26 * 24 - 80 = 544, and all
    // of them must still hold Sentinel.
    bool guardIntact() const { return guardCount() == static_cast<int>(pixels.size()) - width * height; }
    int guardCount() const
    {
        int n = 0;
        for (int y = -Guard; y < height + Guard; ++y)
            for (int x = -Guard; x < width + Guard; ++x)
                if ((x < 0 || y < 0 || x >= width || y >= height)
                    && pixels[static_cast<std::size_t>((y + Guard) * stride() + x + Guard)] == Sentinel)
                    ++n;
        return n;
    }
};

// Source pixel values encode their own coordinates so a misplaced copy shows.
std::uint32_t SourcePixel(int x, int y)
{
    // Row in the second byte, column in the lowest: (3, 2) gives 0xFF000203. Values stay distinct
    // while both coordinates are below 256.
    return 0xFF000000u | static_cast<std::uint32_t>(y << 8 | x);
}

TEST(BitBlt, CombinesBitwise)
{
    // Against 0xFFF00F00 the AND leaves only the green 0F, and the OR fills red to FF while green
    // and blue become 0F. The opaque top byte survives all three operations.
    GuardedSurface src(1, 1, 0xFF0F0F0F);
    for (auto [rop, expected] :
        { std::pair { SRCCOPY, 0xFF0F0F0Fu }, { SRCAND, 0xFF000F00u }, { SRCPAINT, 0xFFFF0F0Fu } }) {
        GuardedSurface dest(1, 1, 0xFFF00F00);
        ASSERT_TRUE(BitBlt(dest.view(), 0, 0, 1, 1, src.view(), 0, 0, rop));
        EXPECT_EQ(dest.at(0, 0), expected) << std::hex << rop;
    }
    // An operation that is not supported must return false and leave the destination as it was.
    GuardedSurface dest(1, 1, 0xFF123456);
    EXPECT_FALSE(BitBlt(dest.view(), 0, 0, 1, 1, src.view(), 0, 0, 0x00660046 /* SRCINVERT: not ours */));
    EXPECT_EQ(dest.at(0, 0), 0xFF123456u);
}

struct ClipCase {
    const char* what;
    int x, y, w, h, xs, ys;
};

// Every pixel of the destination either got exactly the source pixel that the
// unclipped copy would put there, or kept its old value; nothing outside moves.
TEST(BitBlt, ClipsToBothSurfaces)
{
    const ClipCase cases[] = {
        { "inside", 2, 3, 4, 5, 1, 1 },
        { "partly off the right and bottom", 8, 6, 10, 10, 0, 0 },
        { "partly off the left and top", -3, -2, 6, 5, 0, 0 },
        { "wholly outside", 20, 20, 5, 5, 0, 0 },
        { "wholly outside, negative", -30, -30, 5, 5, 0, 0 },
        { "source partly outside", 0, 0, 6, 6, 7, 7 },
        { "source at negative corner", 2, 2, 6, 6, -4, -3 },
        { "zero size", 1, 1, 0, 0, 0, 0 },
        { "negative size", 5, 5, -3, -3, 0, 0 },
        { "larger than both", -5, -5, 100, 100, -2, -1 },
        { "extreme coordinates", 2147483600, -2147483600, 2147483000, 2147483000, 0, 0 },
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        GuardedSurface src(9, 9, 0);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                src.at(x, y) = SourcePixel(x, y);
        const std::uint32_t untouched = 0xFFABCDEF;
        // Wider but lower than the 9 x 9 source, so across the source can be the limit and down
        // the destination can.
        GuardedSurface dest(10, 8, untouched);
        BitBlt(dest.view(), c.x, c.y, c.w, c.h, src.view(), c.xs, c.ys, SRCCOPY);
        for (int y = 0; y < dest.height; ++y)
            for (int x = 0; x < dest.width; ++x) {
                // The source column that lands on x: with the copy starting at -3, column 0 shows
                // source column 3. The sums are 64-bit because the extreme case reaches 2147483600
                // + 2147483000, beyond an int.
                const long long sx = static_cast<long long>(x) - c.x + c.xs;
                const long long sy = static_cast<long long>(y) - c.y + c.ys;
                // A zero or negative size makes these ranges empty, so such a case expects every
                // pixel untouched.
                const bool covered = x >= static_cast<long long>(c.x) && x < static_cast<long long>(c.x) + c.w
                    && y >= static_cast<long long>(c.y) && y < static_cast<long long>(c.y) + c.h && sx >= 0 && sx < 9
                    && sy >= 0 && sy < 9;
                const std::uint32_t expected
                    = covered ? SourcePixel(static_cast<int>(sx), static_cast<int>(sy)) : untouched;
                ASSERT_EQ(dest.at(x, y), expected) << "at " << x << "," << y;
            }
        EXPECT_TRUE(dest.guardIntact());
    }
}

TEST(BitBlt, MaskThenPoseKeepsBackdropAndOutlines)
{
    // A 3-pixel sprite row: figure pixel white, outline black, background black.
    GuardedSurface mask(3, 1, 0);
    GuardedSurface pose(3, 1, 0);
    mask.at(0, 0) = 0xFF000000;
    pose.at(0, 0) = 0xFFFFFFFF; // figure, white
    mask.at(1, 0) = 0xFF000000;
    pose.at(1, 0) = 0xFF000000; // figure, black outline
    mask.at(2, 0) = 0xFFFFFFFF;
    pose.at(2, 0) = 0xFF000000; // background
    for (std::uint32_t backdrop : { 0xFFC8C8FAu, 0xFF101010u, 0xFF808080u, 0xFFFFFFFFu, 0xFF000000u }) {
        // The mask must go first: its black clears the figure's place and its white keeps the
        // backdrop. The pose is then ORed in, where its black background adds nothing, so the
        // third pixel comes back as the backdrop.
        GuardedSurface dest(3, 1, backdrop);
        BitBlt(dest.view(), 0, 0, 3, 1, mask.view(), 0, 0, SRCAND);
        BitBlt(dest.view(), 0, 0, 3, 1, pose.view(), 0, 0, SRCPAINT);
        EXPECT_EQ(dest.at(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(dest.at(1, 0), 0xFF000000u);
        EXPECT_EQ(dest.at(2, 0), backdrop);
    }
}

} // namespace
} // namespace zomka
