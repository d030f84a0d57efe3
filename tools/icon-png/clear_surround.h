#pragma once
// The desktop icon's white surround, made transparent.
#include <QImage>

namespace zomka {

// `icon` with every white pixel that the border reaches through white pixels
// (side by side, not corner to corner) made transparent, so a face drawn in
// white inside a closed outline stays white.
QImage WithClearSurround(const QImage& icon);

} // namespace zomka
