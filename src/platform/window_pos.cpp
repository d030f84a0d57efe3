/*
 * Applies stacking order, then position, then size to a widget; insert-after values other than the
 * two topmost ones leave the order alone.
 */
#include "window_pos.h"

#include <QWidget>

namespace zomka {

bool SetWindowPos(QWidget* hWnd, std::intptr_t hWndInsertAfter, int X, int Y, int cx, int cy, unsigned wFlags)
{
    if (!hWnd)
        return false;
    if (hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
        const bool topmost = hWndInsertAfter == HWND_TOPMOST;
        if (hWnd->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
            const bool visible = hWnd->isVisible();
            hWnd->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
            if (visible)
                hWnd->show(); // changing window flags hides a shown window
        }
        // Runs even when the flag was already set, so a repeated topmost call still brings the
        // window forward.
        if (topmost && hWnd->isVisible())
            hWnd->raise();
    }
    if (!(wFlags & SWP_NOMOVE))
        hWnd->move(X, Y);
    if (!(wFlags & SWP_NOSIZE))
        hWnd->resize(cx, cy);
    return true;
}

} // namespace zomka
