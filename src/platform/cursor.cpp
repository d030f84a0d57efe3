/*
 * Counts show and hide calls, and touches Qt's override cursor only when the count crosses between
 * 0 and -1.
 */
#include "cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zomka {
namespace {
int displayCount = 0;
}

int ShowCursor(bool bShow)
{
    const bool wasHidden = displayCount < 0;
    displayCount += bShow ? 1 : -1;
    const bool hidden = displayCount < 0;
    // Qt stacks override cursors, so a push per hide would need as many pops.
    if (hidden != wasHidden && qGuiApp) {
        if (hidden)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    }
    return displayCount;
}

} // namespace zomka
