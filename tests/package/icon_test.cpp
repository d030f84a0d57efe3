// The desktop icon: its white surround taken from the outside in, and the
// theme's PNGs as whole-number enlargements of the program icon.
#include "clear_surround.h"
#include "qt/resources/pictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zomka {
namespace {

// '.' black, 'w' white, 'g' a white that is a shade off.
QImage Picture(const std::vector<std::string>& rows)
{
    // The first row sets the width, so the rows must be equally long and there must be at least
    // one. RGB32 has no alpha, so every pixel starts opaque.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                rows[y][x] == '.'       ? qRgb(0, 0, 0)
                    : rows[y][x] == 'g' ? qRgb(254, 255, 255)
                                        : qRgb(255, 255, 255));
    return image;
}

// ' ' transparent, then as Picture().
std::vector<std::string> Drawing(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Transparency is tested first, since the colour left in a clear pixel does not
            // matter. A '?' stands for a colour no input has, so a changed pixel fails the
            // comparison.
            row += qAlpha(pixel) == 0          ? ' '
                : pixel == qRgb(0, 0, 0)       ? '.'
                : pixel == qRgb(254, 255, 255) ? 'g'
                : pixel == qRgb(255, 255, 255) ? 'w'
                                               : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct SurroundCase {
    const char* name;
    std::vector<std::string> icon;
    std::vector<std::string> expected;
};

void PrintTo(const SurroundCase& c, std::ostream* out)
{
    *out << c.name;
}

// White is cleared from the border inwards through side neighbours, not across corners: the
// diamond of four black pixels in the second case keeps its white centre. In the third, the gap at
// column 3 of row 1 lets the clearing reach both inner pixels. A 'g' is kept even on the border.
const SurroundCase SurroundCases[] = {
    { "closed outline keeps its inside", { "wwwwww", "w....w", "w.ww.w", "w....w", "wwwwww" },
        { "      ", " .... ", " .ww. ", " .... ", "      " } },
    { "corner-to-corner outline still closes", { "wwwww", "ww.ww", "w.w.w", "ww.ww", "wwwww" },
        { "     ", "  .  ", " .w. ", "  .  ", "     " } },
    { "a gap in the outline lets the surround in", { "wwwwww", "w..w.w", "w.ww.w", "w....w", "wwwwww" },
        { "      ", " .. . ", " .  . ", " .... ", "      " } },
    { "outline on the border, white behind it", { "...w", ".w.w", "...w" }, { "... ", ".w. ", "... " } },
    { "only pure white is surround", { "wgw", "gww", "www" }, { " g ", "g  ", "   " } },
};

class Surround : public ::testing::TestWithParam<SurroundCase> { };

TEST_P(Surround, BecomesTransparentFromTheBorderIn)
{
    EXPECT_EQ(Drawing(WithClearSurround(Picture(GetParam().icon))), GetParam().expected);
}

// Has no name generator, because these names contain spaces, which GoogleTest does not allow in
// test names; PrintTo shows them instead.
INSTANTIATE_TEST_SUITE_P(Icons, Surround, ::testing::ValuesIn(SurroundCases));

class ThemeIcon : public ::testing::TestWithParam<int> { };

// Every pixel of the art becomes a square of factor x factor pixels, the white
// around the face transparent and every other pixel as designed.
TEST_P(ThemeIcon, IsTheArtEnlargedWithoutItsSurround)
{
    const int size = GetParam();
    // The art is 32 pixels wide, so sizes must be multiples of 32. At 64 the factor is 2, and
    // columns 6 and 7 both come from column 3.
    const int factor = size / 32;
    // Both images go to ARGB32, so that pixel values compare directly, alpha included.
    const QImage art
        = PictureIcon(Picture::ProgramIcon).pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QString file = QStringLiteral(ZOMKA_ICONS_DIR "/hicolor/%1x%1/apps/zomka1.png").arg(size);
    const QImage png = QImage(file).convertToFormat(QImage::Format_ARGB32);
    // Also stops the test when the file did not load, as a null image has size 0 x 0.
    ASSERT_EQ(png.size(), QSize(size, size)) << file.toStdString();

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb designed = art.pixel(x / factor, y / factor);
            const QRgb pixel = png.pixel(x, y);
            // Allows a clear pixel wherever the art is white, so the loop alone would accept a
            // surround left opaque or a face cleared by mistake. The two checks after it settle
            // one point of each.
            if (qAlpha(pixel) == 0)
                ASSERT_EQ(designed, qRgb(255, 255, 255)) << "(" << x << ", " << y << ")";
            else
                ASSERT_EQ(pixel, designed) << "(" << x << ", " << y << ")";
        }
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0) << "the corner is surround";
    EXPECT_EQ(png.pixel(16 * factor, 16 * factor), qRgb(255, 255, 255)) << "the face stays white";
}

INSTANTIATE_TEST_SUITE_P(Icons, ThemeIcon, ::testing::Values(32, 64, 128, 256));

} // namespace
} // namespace zomka
