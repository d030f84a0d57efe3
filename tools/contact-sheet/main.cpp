// Draws every picture at 4x on one page, plus the marcher's poses as the saver
// shows them (mask ANDed, pose ORed over a backdrop) and the walk cycle, so the
// art can be judged by eye.  Usage: draw-contact-sheet <out.png>
#include "qt/resources/pictures.h"
#include "core/resources/sheet_geometry.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

using namespace zomka;

// The page's measures are in page pixels; the pictures stay at 1x until main draws them.
constexpr int Zoom = 4;
constexpr int Gap = 24;
constexpr int LabelHeight = 28;
const QRgb Backdrop = qRgb(200, 200, 250);

struct Item {
    QString label;
    QImage image; // at 1x
};

// The sheet's gutters are left out, because CellX and CellY give the corner of the cell itself.
QImage Cell(const QImage& sheet, const SheetGrid& grid, int column, int row)
{
    return sheet.copy(grid.CellX(column), grid.CellY(row), grid.cellWidth, grid.cellHeight);
}

// The raster copies the saver makes: backdrop AND mask, then OR pose.
QImage Composite(const QImage& pose, const QImage& mask)
{
    QImage out(pose.size(), QImage::Format_RGB32);
    // Where the mask is white the backdrop passes the AND, and the black pose adds nothing: 200,
    // 200, 250 stays. Where it is black the AND leaves 0 and the pose's own colour stands. The
    // mask must be as large as the pose.
    for (int y = 0; y < pose.height(); ++y)
        for (int x = 0; x < pose.width(); ++x)
            out.setPixel(x, y, ((Backdrop & mask.pixel(x, y)) | pose.pixel(x, y)) | 0xFF000000u);
    return out;
}

QImage Strip(const std::vector<QImage>& images, int gap, QRgb fill)
{
    // Starts at minus one gap because each image adds its width and a gap, one gap too many: two
    // images 32 wide with gap 2 give -2 + 34 + 34 = 66. The list must not be empty.
    int width = -gap, height = 0;
    for (const QImage& image : images) {
        width += image.width() + gap;
        height = std::max(height, image.height());
    }
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(fill);
    QPainter painter(&strip);
    int x = 0;
    for (const QImage& image : images) {
        painter.drawImage(x, 0, image);
        x += image.width() + gap;
    }
    return strip;
}

// The mask lies two columns to the right of its pose in the same row, so cell.column is 0 or 1.
QImage MarcherPose(const QImage& sheet, PoseCell cell)
{
    return Composite(
        Cell(sheet, MarcherSheet, cell.column, cell.row), Cell(sheet, MarcherSheet, cell.column + 2, cell.row));
}

// The page's content, one inner list for each row of the page. It makes pixmaps from icons, so the
// application object must exist before the call.
std::vector<std::vector<Item>> Rows()
{
    const QImage marcher = PictureImage(Picture::MarcherSheet);
    const QImage frameBackground = PictureImage(Picture::TitlePicture);

    std::vector<QImage> frames;
    for (Picture frame : { Picture::TitleFrame0, Picture::TitleFrame1, Picture::TitleFrame2, Picture::TitleFrame3,
             Picture::TitleFrame4 })
        frames.push_back(PictureImage(frame));

    std::vector<QImage> poses;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 4; ++row)
            poses.push_back(MarcherPose(marcher, { column, row }));

    std::vector<QImage> walk;
    // Row 1 comes twice because the walk passes through it both ways.
    for (int row : { 0, 1, 2, 1 })
        walk.push_back(MarcherPose(marcher, { 0, row }));

    QImage titled = frameBackground.copy();
    // Drawn on a copy, so the plain title picture in the second row keeps its look. The unnamed
    // painter ends with the statement, before `titled` is used.
    QPainter(&titled).drawImage(192, 56, frames[4]);

    const QSize iconSize(32, 32);
    return {
        { { "marcher sheet", marcher }, { "ghost sheet", PictureImage(Picture::GhostSheet) },
            { "program icon", PictureIcon(Picture::ProgramIcon).pixmap(iconSize).toImage() },
            { "ghost icon", PictureIcon(Picture::GhostIcon).pixmap(iconSize).toImage() } },
        { { "title picture", frameBackground }, { "title frames 0-4", Strip(frames, 2, qRgb(0, 0, 0)) } },
        { { "the eight poses over a backdrop (mask AND, pose OR)", Strip(poses, 2, Backdrop) } },
        { { "walk 0, 1, 2, 1", Strip(walk, 0, Backdrop) }, { "title with frame 4 shown", titled } },
    };
}

} // namespace

int main(int argc, char** argv)
{
    // Made before argc is checked, since Qt takes its own options, such as -platform, out of the
    // arguments.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-contact-sheet <out.png>\n");
        return 2;
    }
    const auto rows = Rows();
    // The first pass only measures. A page with a single 32 x 32 picture would be 24 + 128 + 24 =
    // 176 wide and 24 + 28 + 128 + 24 = 204 high.
    int width = 0, height = Gap;
    for (const auto& row : rows) {
        int rowWidth = Gap, rowHeight = 0;
        for (const Item& item : row) {
            rowWidth += item.image.width() * Zoom + Gap;
            rowHeight = std::max(rowHeight, item.image.height() * Zoom);
        }
        width = std::max(width, rowWidth);
        height += LabelHeight + rowHeight + Gap;
    }

    QImage page(width, height, QImage::Format_RGB32);
    page.fill(qRgb(0, 128, 128));
    QPainter painter(&page);
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The second pass must step by the same sums as the first, or pictures run off the page.
    int y = Gap;
    for (const auto& row : rows) {
        int x = Gap, rowHeight = 0;
        for (const Item& item : row) {
            // No smoothing: each pixel of the art becomes a 4 x 4 square.
            const QImage big
                = item.image.scaled(item.image.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            // drawText takes the baseline; the 8 pixels below it leave room for descenders above
            // the picture.
            painter.drawText(x, y + LabelHeight - 8, item.label);
            painter.drawImage(x, y + LabelHeight, big);
            x += big.width() + Gap;
            rowHeight = std::max(rowHeight, big.height());
        }
        y += LabelHeight + rowHeight + Gap;
    }
    painter.end();
    // With no format given, Qt picks it from the file name's ending.
    if (!page.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "draw-contact-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
