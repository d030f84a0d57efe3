/*
 * Reads the pictures from the Qt resources under :/pictures/; the images share one conversion to
 * 32-bit RGB, while the icons are loaded as they are.
 */
#include "pictures.h"

#include <QString>

namespace zomka {
namespace {

QImage Embedded(const QString& name)
{
    // A picture that cannot be read gives a null image, which stays null through the conversion.
    return QImage(QStringLiteral(":/pictures/") + name).convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage MarcherSheetImage() { return Embedded(QStringLiteral("marcher_sheet.bmp")); }

QImage GhostSheetImage() { return Embedded(QStringLiteral("ghost_sheet.bmp")); }

QImage TitlePictureImage() { return Embedded(QStringLiteral("title_picture.bmp")); }

QImage TitleFrameImage(int k)
{
    if (k < 0 || k > 4)
        return {};
    return Embedded(QStringLiteral("title_frame%1.bmp").arg(k));
}

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/pictures/program.ico")); }

QIcon GhostIcon() { return QIcon(QStringLiteral(":/pictures/ghost.ico")); }

} // namespace zomka
