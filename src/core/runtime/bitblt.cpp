/*
 * Copies, fills and enlarges rectangles of 32-bit pixels held in surfaces. BitBlt clips each axis
 * on its own with Clip, then works row by row over the two resulting spans, through Blend when the
 * old pixels take part in the result. ScaleUp does no clipping and relies on the caller for room.
 */
#include "bitblt.h"

#include <algorithm>
#include <cstring>

namespace zomka {
namespace {

// Narrows [start, start + length) on both sides so it fits 0..limit of each surface.
// Works in 64 bits so extreme coordinates cannot overflow.
struct Span {
    long long dest, src, length;
};

Span Clip(long long dest, long long src, long long length, long long destLimit, long long srcLimit)
{
    // The larger overhang before either origin is cut from both sides alike, so pixels stay
    // paired: dest -5, src 0, length 50 becomes dest 0, src 5, length 45.
    const long long skip = std::max({ 0LL, -dest, -src });
    dest += skip;
    src += skip;
    length -= skip;
    length = std::min({ length, destLimit - dest, srcLimit - src });
    // A rectangle wholly outside a surface has a negative length by now, which becomes 0.
    return { dest, src, std::max(0LL, length) };
}

template <typename Op>
void Blend(const Surface& dest, const Span& sx, const Span& sy, const Surface& src, Op op)
{
    for (long long row = 0; row < sy.length; ++row) {
        std::uint32_t* d = dest.row(static_cast<int>(sy.dest + row)) + sx.dest;
        const std::uint32_t* s = src.row(static_cast<int>(sy.src + row)) + sx.src;
        for (long long i = 0; i < sx.length; ++i)
            d[i] = op(d[i], s[i]);
    }
}

} // namespace

void ScaleUp(const Surface& dest, const Surface& src, int scale)
{
    for (int y = 0; y < src.height; ++y) {
        std::uint32_t* d = dest.row(y * scale);
        const std::uint32_t* s = src.row(y);
        for (int x = 0; x < src.width; ++x)
            std::fill_n(d + x * scale, scale, s[x]);
        // The first row of the block is already expanded, so the other scale - 1 rows just copy
        // it.
        for (int copy = 1; copy < scale; ++copy)
            std::copy_n(d, src.width * scale, dest.row(y * scale + copy));
    }
}

void Fill(const Surface& dest, std::uint32_t pixel)
{
    for (int y = 0; y < dest.height; ++y)
        std::fill_n(dest.row(y), dest.width, pixel);
}

bool BitBlt(const Surface& dest, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc, std::uint32_t rop)
{
    if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT)
        return false;
    const Span sx = Clip(x, xSrc, w, dest.width, src.width);
    const Span sy = Clip(y, ySrc, h, dest.height, src.height);
    // Nothing visible counts as success, and leaving here keeps row() from being asked for a row
    // outside the surface.
    if (sx.length == 0 || sy.length == 0)
        return true;

    switch (rop) {
    case SRCCOPY:
        for (long long row = 0; row < sy.length; ++row)
            std::memmove(dest.row(static_cast<int>(sy.dest + row)) + sx.dest,
                src.row(static_cast<int>(sy.src + row)) + sx.src,
                static_cast<std::size_t>(sx.length) * sizeof(std::uint32_t));
        break;
    case SRCAND:
        Blend(dest, sx, sy, src, [](std::uint32_t d, std::uint32_t s) { return d & s; });
        break;
    case SRCPAINT:
        Blend(dest, sx, sy, src, [](std::uint32_t d, std::uint32_t s) { return d | s; });
        break;
    }
    return true;
}

} // namespace zomka
