/*
 * Works out the colour a display of a given bit depth shows for a wanted one. Up to 8 bits it
 * searches a palette for the smallest squared RGB distance, the 256-colour one being built at
 * compile time. Up to 16 bits it rounds each component separately, and deeper displays keep the
 * colour.
 */
#include "nearest_color.h"

#include "standard_palette.h"

#include <array>
#include <span>

namespace zomka {
namespace {

int DistanceSquared(COLORREF a, COLORREF b)
{
    const int dr = GetRValue(a) - GetRValue(b);
    const int dg = GetGValue(a) - GetGValue(b);
    const int db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

COLORREF Nearest(std::span<const COLORREF> palette, COLORREF color)
{
    COLORREF best = palette.front();
    int bestDistance = DistanceSquared(best, color);
    for (COLORREF candidate : palette) {
        const int distance = DistanceSquared(candidate, color);
        // Strictly less, so the earliest of equally near entries wins.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

constexpr std::array<COLORREF, 256> MakePalette256()
{
    std::array<COLORREF, 256> palette {};
    std::size_t n = 0;
    for (COLORREF c : StandardPalette16)
        palette[n++] = c;
    // The 216 cube colours and 24 greys leave 16 of the 256 places for the standard colours.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette[n++] = RGB(51 * r, 51 * g, 51 * b);
    for (int k = 0; k < 24; ++k)
        palette[n++] = RGB(8 + 10 * k, 8 + 10 * k, 8 + 10 * k);
    return palette;
}

constexpr std::array<COLORREF, 256> Palette256 = MakePalette256();

// Keeps the top `bits` bits of an 8-bit component and spreads them back over 0..255.
int Quantise(int component, int bits)
{
    const int levels = (1 << bits) - 1;
    // Rounds to the nearest level instead of truncating: with 5 bits, 128 gives level 16, which
    // spreads back to 132.
    const int level = (component * levels + 127) / 255;
    return (level * 255 + levels / 2) / levels;
}

} // namespace

COLORREF NearestColorAtDepth(int depth, COLORREF color)
{
    color &= 0xFFFFFF;
    if (depth <= 4)
        return Nearest(StandardPalette16, color);
    if (depth <= 8)
        return Nearest(Palette256, color);
    if (depth <= 16) {
        const int greenBits = depth == 16 ? 6 : 5;
        return RGB(Quantise(GetRValue(color), 5), Quantise(GetGValue(color), greenBits), Quantise(GetBValue(color), 5));
    }
    return color;
}

} // namespace zomka
