/*
 * Builds a sheet whose pose pixels carry their own cell and offset, and reads them back from a
 * painted image. MakeSheet packs the code that Decode unpacks, so the two must change together;
 * FindFigures subtracts each decoded offset from the pixel's place to recover the figure's corner.
 */
#include "sheet_fixture.h"

#include <algorithm>

namespace zomka::test {
namespace {

bool InFigure(int dx, int dy)
{
    return dx >= FigureLeft && dx <= FigureRight && dy >= FigureTop && dy <= FigureBottom;
}

} // namespace

Pixels MakeSheet()
{
    Pixels sheet(MarcherSheet.Width(), MarcherSheet.Height(), 0xFF0000FF);
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < MarcherSheet.rows; ++row) {
            const Corner pose = PoseCorner({ column, row });
            const Corner mask = MaskCorner({ column, row });
            for (int dy = 0; dy < MarcherSheet.cellHeight; ++dy) {
                for (int dx = 0; dx < MarcherSheet.cellWidth; ++dx) {
                    const bool figure = InFigure(dx, dy);
                    // The row has two bits: column 1, row 2 gives red 0x86, while a row 4 would
                    // spill into the column bit.
                    const std::uint32_t code = Black | static_cast<std::uint32_t>(0x80 | column << 2 | row) << 16
                        | static_cast<std::uint32_t>(dx) << 8 | static_cast<std::uint32_t>(dy);
                    sheet.at(pose.x + dx, pose.y + dy) = figure && dy != OutlineRow ? code : Black;
                    sheet.at(mask.x + dx, mask.y + dy) = figure ? Black : White;
                }
            }
        }
    }
    return sheet;
}

std::optional<SheetPixel> Decode(std::uint32_t pixel)
{
    const int red = static_cast<int>(pixel >> 16 & 0xFF);
    const int dx = static_cast<int>(pixel >> 8 & 0xFF);
    const int dy = static_cast<int>(pixel & 0xFF);
    // Mid grey 0x808080 passes the red test but fails on dx 128.
    if ((red & 0xF8) != 0x80 || !InFigure(dx, dy))
        return std::nullopt;
    return SheetPixel { { red >> 2 & 1, red & 3 }, dx, dy };
}

std::vector<Placement> FindFigures(const Pixels& image)
{
    std::vector<Placement> found;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto pixel = Decode(image.at(x, y));
            if (!pixel)
                continue;
            // Holds at scale 1 only, where a figure's pixels agree on one corner; x 0 with dx 20
            // gives -20, a figure cut by the left edge.
            const Placement placement { pixel->cell.column, pixel->cell.row, x - pixel->dx, y - pixel->dy };
            if (std::find(found.begin(), found.end(), placement) == found.end())
                found.push_back(placement);
        }
    }
    return found;
}

} // namespace zomka::test
