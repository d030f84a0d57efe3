// The converter: reading the XPM sources, deriving masks, laying out sheets
// and writing the bitmap bytes.
#include "bitmap_decoder.h"
#include "bitmap_writer.h"
#include "figure_mask.h"
#include "sprite_sheet.h"
#include "xpm_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zomka::test {
namespace {

// The tail of an XPM values-and-colours list: each entry binds one symbol to a colour. Seven
// entries, matching the default colourCount of Xpm.
const char* LegendColours = "\". c #000000\", \"w c #FFFFFF\", \"l c #C0C0C0\", \"d c #808080\", "
                            "\"r c #FF0000\", \"m c #FF00FF\", \"b c #0000FF\", ";

// An XPM in the art's legend, one string per row.
std::string Xpm(const std::vector<std::string>& rows, const std::string& colours = LegendColours, int colourCount = 7)
{
    // The header gives width, height, colour count and characters per pixel: two rows of 4 yield
    // "4 2 7 1". The width comes from the first row alone, so rows must not be empty, and a
    // shorter later row makes a deliberately malformed file.
    std::string text = "/* XPM */\nstatic const char *fixture[] = {\n\"" + std::to_string(rows[0].size()) + " "
        + std::to_string(rows.size()) + " " + std::to_string(colourCount) + " 1\", " + colours;
    for (const std::string& row : rows)
        text += "\"" + row + "\",\n";
    return text + "};\n";
}

// '#' where the mask is black (figure), '-' where it is white.
std::vector<std::string> MaskRows(const PaletteImage& mask)
{
    std::vector<std::string> rows;
    for (int y = 0; y < mask.height; ++y) {
        std::string row;
        // Any other palette index becomes '?', which no expected mask contains, so a stray colour
        // fails the comparison.
        for (int x = 0; x < mask.width; ++x)
            row += mask.at(x, y) == Black ? '#' : mask.at(x, y) == White ? '-' : '?';
        rows.push_back(row);
    }
    return rows;
}

struct MaskCase {
    const char* name;
    std::vector<std::string> pose;
    std::vector<std::string> mask;
};

// gtest finds this by argument-dependent lookup and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const MaskCase& c, std::ostream* out)
{
    *out << c.name;
}

// In the gap case the opening at column 3 of the second row lets the flood reach both inner cells,
// which turn white. In the diagonal case the middle pixel has figure on all four sides and meets
// the background only at corners, so it stays figure.
const MaskCase MaskCases[] = {
    { "EnclosedHoleIsFigure", { "......", ".wwww.", ".w..w.", ".wwww.", "......" },
        { "------", "-####-", "-####-", "-####-", "------" } },
    { "GapLetsTheBackgroundIn", { "......", ".ww.w.", ".w..w.", ".wwww.", "......" },
        { "------", "-##-#-", "-#--#-", "-####-", "------" } },
    { "DiagonalTouchDoesNotConnect", { ".....", ".ww..", ".w.w.", "..ww.", "....." },
        { "-----", "-##--", "-###-", "--##-", "-----" } },
    { "FigureOnTheEdgeKeepsItsColouredPixels", { "r....", "rd...", "....m" }, { "#----", "##---", "----#" } },
};

class FigureMaskRule : public ::testing::TestWithParam<MaskCase> { };

TEST_P(FigureMaskRule, FloodsTheBackgroundFromTheEdge)
{
    EXPECT_EQ(MaskRows(FigureMask(ParseXpm(Xpm(GetParam().pose)))), GetParam().mask);
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Fixtures, FigureMaskRule, ::testing::ValuesIn(MaskCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XpmReader, MapsTheLegendToPaletteIndices)
{
    const PaletteImage image = ParseXpm(Xpm({ ".wld", "rmb." }));
    // Pixels are stored row by row from the top, so the first four entries are ".wld" and the last
    // four "rmb.".
    const std::vector<std::uint8_t> expected = { Black, White, LightGrey, DarkGrey, Red, Magenta, Blue, Black };
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, expected);
}

TEST(XpmReader, RejectsFilesOutsideTheHouseStyle)
{
    struct Bad {
        const char* why;
        std::string text;
    };
    // Each text breaks one rule. The undeclared 'r' does belong to the legend, which shows that
    // the file's own colour list decides; C0C0C1 is one step away from a palette colour, so near
    // matches must fail too.
    const Bad bad[] = {
        { "a symbol bound to another colour", Xpm({ "ww" }, "\"w c #FF0000\", ", 1) },
        { "a symbol outside the legend", Xpm({ "yy" }, "\"y c #FFFF00\", ", 1) },
        { "a colour the palette cannot show exactly", Xpm({ "ll" }, "\"l c #C0C0C1\", ", 1) },
        { "a pixel of an undeclared symbol", Xpm({ "wr" }, "\"w c #FFFFFF\", ", 1) },
        { "a short row", Xpm({ "www", "ww" }) },
        { "two characters per pixel", "static const char *x[] = { \"1 1 1 2\", \"..  c #000000\", \"..\" };" },
        { "no values at all", "static const char *x[] = { };" },
    };
    for (const Bad& b : bad)
        EXPECT_THROW(ParseXpm(b.text), XpmError) << b.why;
}

// Turns an image back into legend letters, for the four colours the sheet test expects; others
// become '?'.
std::vector<std::string> LegendRows(const PaletteImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            switch (image.at(x, y)) {
            case Black:
                row += '.';
                break;
            case White:
                row += 'w';
                break;
            case Red:
                row += 'r';
                break;
            case Blue:
                row += 'b';
                break;
            default:
                row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// 4 columns x 1 row of 3 x 2 cells: two poses, then their masks two columns on.
TEST(SpriteSheetLayout, PutsPosesLeftTheirMasksRightAndBlueBetween)
{
    // Cells are separated and framed by 2 blue pixels: the width is 4 * 3 + 5 * 2 = 22 and the
    // height 2 + 2 * 2 = 6. The dot in the second pose touches the bottom edge, so it counts as
    // background and is white in the mask.
    constexpr SheetGrid tiny { 3, 2, 4, 1 };
    const PaletteImage sheet
        = BuildSpriteSheet(tiny, { ParseXpm(Xpm({ ".r.", "..." })), ParseXpm(Xpm({ "www", "w.w" })) });
    const std::vector<std::string> expected = {
        "bbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbb",
        "bb.r.bbwwwbbw.wbb...bb",
        "bb...bbw.wbbwwwbb.w.bb",
        "bbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbb",
    };
    EXPECT_EQ(LegendRows(sheet), expected);
}

TEST(SpriteSheetLayout, RefusesPosesThatDoNotFitTheGrid)
{
    constexpr SheetGrid tiny { 3, 2, 4, 1 };
    const PaletteImage cell = ParseXpm(Xpm({ "...", "..." }));
    const PaletteImage wide = ParseXpm(Xpm({ "....", "...." }));
    // Half of the four cells are for masks, so exactly two poses fit: one is too few, three too
    // many, and a 4-pixel pose is wider than its cell.
    EXPECT_THROW(BuildSpriteSheet(tiny, { cell }), std::invalid_argument);
    EXPECT_THROW(BuildSpriteSheet(tiny, { cell, cell, cell }), std::invalid_argument);
    EXPECT_THROW(BuildSpriteSheet(tiny, { cell, wide }), std::invalid_argument);
}

// Odd widths need the last nibble and row padding; rows are stored bottom-up.
TEST(BitmapWriter, StoresPixelsBottomUpTwoPerByteInPaddedRows)
{
    const PaletteImage image = ParseXpm(Xpm({ "rbw", "..m" }));
    const std::string bytes = EncodeBitmap(image);
    ASSERT_EQ(bytes.size(), 14u + 40 + 64 + 2 * 4);
    // The pixel rows start after 14 + 40 + 64 = 118 bytes of headers and palette.
    const std::string rows = bytes.substr(118);
    // The bottom row "..m" comes first as 0, 0, D with an empty last half, then "rbw" as 9, C, F;
    // two zero bytes pad each row to 4. The explicit length 8 is needed because the literal starts
    // with a zero byte.
    EXPECT_EQ(rows, std::string("\x00\xD0\x00\x00\x9C\xF0\x00\x00", 8));
    EXPECT_EQ(DecodeBitmap(bytes).pixels, image.pixels);
}

TEST(BitmapWriter, WritesIconsWithAnOpaqueMask)
{
    PaletteImage image(32, 32, White);
    // A single pixel off the centre and off the diagonal makes a flipped or transposed image
    // compare unequal, which a plain white one would not.
    image.set(3, 5, Red);
    const DecodedIcon icon = DecodeIcon(EncodeIcon(image));
    EXPECT_TRUE(icon.opaque);
    EXPECT_EQ(icon.image.pixels, image.pixels);
}

} // namespace
} // namespace zomka::test
