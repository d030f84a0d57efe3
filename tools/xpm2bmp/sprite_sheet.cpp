/*
 * Copies each pose into its cell in the left half of a sheet and the mask from FigureMask into the
 * matching cell on the right.
 */
#include "sprite_sheet.h"

#include "figure_mask.h"

#include <stdexcept>

namespace zomka {
namespace {

void Paste(PaletteImage& sheet, const PaletteImage& cell, int left, int top)
{
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            sheet.set(left + x, top + y, cell.at(x, y));
}

} // namespace

PaletteImage BuildSpriteSheet(const SheetGrid& grid, const std::vector<PaletteImage>& poses)
{
    const int poseColumns = grid.columns / 2;
    if (poses.size() != static_cast<std::size_t>(poseColumns * grid.rows))
        throw std::invalid_argument("expected " + std::to_string(poseColumns * grid.rows) + " poses");

    PaletteImage sheet(grid.Width(), grid.Height(), Blue);
    for (int column = 0; column < poseColumns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            // With four rows, column 1, row 2 takes poses[6]; on a sheet of four columns its mask
            // lands in column 3.
            const PaletteImage& pose = poses[static_cast<std::size_t>(column * grid.rows + row)];
            // Checked before pasting, since set() has no bounds test and a larger pose would run
            // over its neighbours.
            if (pose.width != grid.cellWidth || pose.height != grid.cellHeight)
                throw std::invalid_argument("a pose is not one cell in size");
            Paste(sheet, pose, grid.CellX(column), grid.CellY(row));
            Paste(sheet, FigureMask(pose), grid.CellX(column + poseColumns), grid.CellY(row));
        }
    }
    return sheet;
}

} // namespace zomka
