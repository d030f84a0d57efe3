#pragma once
// The file the art build (art/CMakeLists.txt) makes for each picture of the
// design; the front ends embed the files under these names.
#include "design.h"

#include <string_view>

namespace zomka {

// Empty for Picture::NoPicture.
constexpr std::string_view PictureFileName(Picture picture)
{
    switch (picture) {
    case Picture::MarcherSheet:
        return "marcher_sheet.bmp";
    case Picture::GhostSheet:
        return "ghost_sheet.bmp";
    case Picture::TitlePicture:
        return "title_picture.bmp";
    case Picture::TitleFrame0:
        return "title_frame0.bmp";
    case Picture::TitleFrame1:
        return "title_frame1.bmp";
    case Picture::TitleFrame2:
        return "title_frame2.bmp";
    case Picture::TitleFrame3:
        return "title_frame3.bmp";
    case Picture::TitleFrame4:
        return "title_frame4.bmp";
    case Picture::ProgramIcon:
        return "program.ico";
    case Picture::GhostIcon:
        return "ghost.ico";
    case Picture::NoPicture:
        break;
    }
    return {};
}

constexpr bool IsIcon(Picture picture)
{
    return PictureFileName(picture).ends_with(".ico");
}

} // namespace zomka
