#include "input_grab.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zomka {
namespace {

constexpr int RetryMs = 20;
constexpr int MaxAttempts = 100;

void TryGrab(QPointer<QWidget> form, Grab what, int attempt)
{
    if (!form || !form->isVisible())
        return;
    QWindow* window = form->windowHandle();
    const bool grabbed = window && window->setKeyboardGrabEnabled(true)
        && (what == Grab::Keyboard || window->setMouseGrabEnabled(true));
    if (grabbed || attempt >= MaxAttempts)
        return;
    QTimer::singleShot(RetryMs, form, [form, what, attempt] { TryGrab(form, what, attempt + 1); });
}

} // namespace

void TakeInput(QWidget& form, Grab what)
{
    if (form.windowFlags().testFlag(Qt::WindowTransparentForInput))
        return;
    form.activateWindow();
    TryGrab(&form, what, 0);
}

} // namespace zomka
