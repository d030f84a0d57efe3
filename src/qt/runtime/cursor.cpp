#include "cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

namespace zomka {
namespace {
int displayCount = 0;

// Qt's Wayland platform sends no cursor at all for Qt::BlankCursor, so the
// compositor's arrow stays; a picture of one clear pixel hides it there. X
// hides the blank cursor itself.
QCursor HiddenCursor()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return QCursor(Qt::BlankCursor);
    QPixmap clear(1, 1);
    clear.fill(Qt::transparent);
    return QCursor(clear, 0, 0);
}

} // namespace

int ShowCursor(bool bShow)
{
    const bool wasHidden = displayCount < 0;
    displayCount += bShow ? 1 : -1;
    const bool hidden = displayCount < 0;
    if (hidden != wasHidden && qGuiApp) {
        if (hidden)
            QGuiApplication::setOverrideCursor(HiddenCursor());
        else
            QGuiApplication::restoreOverrideCursor();
    }
    return displayCount;
}

} // namespace zomka
