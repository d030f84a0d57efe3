#include "pictures.h"

#include <QString>

namespace zomka {
namespace {

struct PictureFile {
    Picture picture;
    const char* name; // under :/pictures/, as the build writes them
};

constexpr PictureFile Bitmaps[] = {
    { Picture::MarcherSheet, "marcher_sheet.bmp" },
    { Picture::GhostSheet, "ghost_sheet.bmp" },
    { Picture::TitlePicture, "title_picture.bmp" },
    { Picture::TitleFrame0, "title_frame0.bmp" },
    { Picture::TitleFrame1, "title_frame1.bmp" },
    { Picture::TitleFrame2, "title_frame2.bmp" },
    { Picture::TitleFrame3, "title_frame3.bmp" },
    { Picture::TitleFrame4, "title_frame4.bmp" },
};

constexpr PictureFile Icons[] = {
    { Picture::ProgramIcon, "program.ico" },
    { Picture::GhostIcon, "ghost.ico" },
};

template <std::size_t N>
QString Resource(const PictureFile (&files)[N], Picture picture)
{
    for (const PictureFile& file : files) {
        if (file.picture == picture)
            return QStringLiteral(":/pictures/") + QLatin1String(file.name);
    }
    return {};
}

} // namespace

QImage PictureImage(Picture picture)
{
    const QString resource = Resource(Bitmaps, picture);
    return resource.isEmpty() ? QImage() : QImage(resource).convertToFormat(QImage::Format_RGB32);
}

QIcon PictureIcon(Picture picture)
{
    const QString resource = Resource(Icons, picture);
    return resource.isEmpty() ? QIcon() : QIcon(resource);
}

} // namespace zomka
