#pragma once
// The embedded pictures, as the forms load them. Images come as opaque
// Format_RGB32 so masked raster copies (AND, then OR) give exact colours.
#include <QIcon>
#include <QImage>

namespace zomka {

QImage MarcherSheetImage();
QImage GhostSheetImage();
QImage TitlePictureImage();
QImage TitleFrameImage(int k); // k = 0..4; a null image for any other k
QIcon ProgramIcon();
QIcon GhostIcon();

} // namespace zomka
