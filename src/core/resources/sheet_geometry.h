#pragma once
// Where the cells of the sprite sheets lie. Cells are separated by 2-pixel
// gutters; a pose lies in columns 0..1, its mask two columns to the right.
namespace zomka {

struct SheetGrid {
    int cellWidth;
    int cellHeight;
    int columns;
    int rows;

    static constexpr int Gutter = 2;

    constexpr int CellX(int column) const { return Gutter + (cellWidth + Gutter) * column; }
    constexpr int CellY(int row) const { return Gutter + (cellHeight + Gutter) * row; }
    constexpr int Width() const { return CellX(columns); }
    constexpr int Height() const { return CellY(rows); }
};

// The marcher sheet (SnowData): 4 x 4 cells of 50 x 63, 210 x 262 in all.
inline constexpr SheetGrid MarcherSheet { 50, 63, 4, 4 };
// The ghost sheet (StarData): 2 x 2 cells of 35 x 46, 76 x 98 in all.
inline constexpr SheetGrid GhostSheet { 35, 46, 2, 2 };

// A pose cell of the marcher sheet, column 0 or 1.
struct PoseCell {
    int column;
    int row;
};

struct Corner {
    int x;
    int y;
};

constexpr Corner PoseCorner(PoseCell cell)
{
    return { MarcherSheet.CellX(cell.column), MarcherSheet.CellY(cell.row) };
}

constexpr Corner MaskCorner(PoseCell cell)
{
    return { MarcherSheet.CellX(cell.column + 2), MarcherSheet.CellY(cell.row) };
}

static_assert(MarcherSheet.Width() == 210 && MarcherSheet.Height() == 262);
static_assert(GhostSheet.Width() == 76 && GhostSheet.Height() == 98);
static_assert(MaskCorner({ 1, 3 }).x == 158 && MaskCorner({ 1, 3 }).y == 197);

} // namespace zomka
