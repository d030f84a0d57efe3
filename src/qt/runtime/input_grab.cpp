#include "input_grab.h"

#include "os/process_end.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

namespace zomka {
namespace {

constexpr int RetryMs = 20;
constexpr int MaxAttempts = 100; // 2 s

struct Grabs {
    bool keyboard = false;
    bool pointer = false;
};

[[noreturn]] void RefuseToCover(Grabs held)
{
    const char* what = !held.keyboard && !held.pointer ? "the keyboard and the pointer"
        : !held.keyboard                               ? "the keyboard"
                                                       : "the pointer";
    std::fprintf(stderr, "zomka1: another program holds %s; not covering the screen.\n", what);
    End(1);
}

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Qt's own pointer grab on X reports success even when another client holds
// the pointer, so the grab is asked of X here. Events over our windows reach
// them as before; elsewhere the pointer shows the grabbing window's cursor,
// hidden while ours is, and its clicks reach no other window.
bool GrabPointer(QWindow& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return window.setMouseGrabEnabled(true);
    const std::uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
    const xcb_grab_pointer_cookie_t cookie = xcb_grab_pointer(connection, true, window.winId(), events,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

void TryGrab(QPointer<QWidget> form, Grabs held, int attempt)
{
    // Wayland has no grabs (Qt only warns when asked): input goes to the window in focus.
    if (!form || !form->isVisible() || !Connection())
        return;
    if (QWindow* window = form->windowHandle()) {
        held.keyboard = held.keyboard || window->setKeyboardGrabEnabled(true);
        held.pointer = held.pointer || GrabPointer(*window);
    }
    if (held.keyboard && held.pointer)
        return;
    if (attempt >= MaxAttempts) {
        RefuseToCover(held);
        return;
    }
    QTimer::singleShot(RetryMs, form, [form, held, attempt] { TryGrab(form, held, attempt + 1); });
}

class KeyWatch : public QAbstractNativeEventFilter {
public:
    explicit KeyWatch(std::function<void()> end)
        : end_(std::move(end))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType == "xcb_generic_event_t"
            && (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            end_();
        return false;
    }

private:
    std::function<void()> end_;
};

} // namespace

void TakeInput(QWidget& form)
{
    if (form.windowFlags().testFlag(Qt::WindowTransparentForInput))
        return;
    form.activateWindow();
    TryGrab(&form, {}, 0);
}

void EndOnAnyKey(std::function<void()> end)
{
    if (!Connection())
        return;
    static KeyWatch watch(std::move(end)); // for the rest of the run
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}

} // namespace zomka
