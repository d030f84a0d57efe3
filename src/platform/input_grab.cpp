/*
 * Takes the keyboard and the pointer for a form, and on X ends the program if either stays out of
 * reach. TakeInput starts TryGrab, which reruns itself by timer and passes along in Grabs what it
 * already holds, until both are held, the form is gone or hidden, or the attempts run out. Whether
 * there is an X connection decides both how the pointer is grabbed and whether failure is fatal.
 * EndOnAnyKey stands apart: it watches X key presses through a native event filter.
 */
#include "input_grab.h"

#include "app.h"
#include "cursor.h"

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
    // At least one grab is missing here, so the last case means the pointer alone.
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

// An image with nothing in it: while the grab lasts the pointer shows it
// wherever it goes, not only over our windows.
xcb_cursor_t BlankCursor(xcb_connection_t* connection)
{
    // Made on the first call and reused by later grabs.
    static xcb_cursor_t cursor = XCB_NONE;
    if (cursor != XCB_NONE)
        return cursor;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 1, pixmap, screen->root, 1, 1);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t zero = 0;
    // A new pixmap's contents are undefined, so its one pixel is cleared. The pixmap is also the
    // cursor's mask, where 0 means transparent.
    xcb_create_gc(connection, gc, pixmap, XCB_GC_FOREGROUND, &zero);
    const xcb_rectangle_t all { 0, 0, 1, 1 };
    xcb_poly_fill_rectangle(connection, pixmap, gc, 1, &all);
    cursor = xcb_generate_id(connection);
    xcb_create_cursor(connection, cursor, pixmap, pixmap, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_gc(connection, gc);
    xcb_free_pixmap(connection, pixmap);
    return cursor;
}

// Qt's own pointer grab on X reports success even when another client holds
// the pointer, and shows the normal cursor outside our windows: so the grab
// is asked of X here. Events over our windows still reach them as before.
bool GrabPointer(QWindow& window)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return window.setMouseGrabEnabled(true);
    const std::uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
    const xcb_cursor_t cursor = CursorHidden() ? BlankCursor(connection) : XCB_NONE;
    const xcb_grab_pointer_cookie_t cookie = xcb_grab_pointer(connection, true, window.winId(), events,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, cursor, XCB_CURRENT_TIME);
    // No error is collected: a failed request gives a null reply, which counts as not grabbed and
    // which free() accepts.
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

void TryGrab(QPointer<QWidget> form, Grabs held, int attempt)
{
    if (!form || !form->isVisible())
        return;
    if (QWindow* window = form->windowHandle()) {
        // A grab already held is not asked for again; only the missing one is retried.
        held.keyboard = held.keyboard || window->setKeyboardGrabEnabled(true);
        held.pointer = held.pointer || GrabPointer(*window);
    }
    if (held.keyboard && held.pointer)
        return;
    // Attempts count from 0, so 100 waits of 20 ms separate 101 tries before this gives up.
    if (attempt >= MaxAttempts) {
        // Elsewhere (Wayland) there are no grabs to insist on.
        if (Connection())
            RefuseToCover(held);
        return;
    }
    // The form is the timer's context, so destroying it cancels the pending try.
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
        // The top bit of response_type marks events sent by another client; masking it off lets
        // those key presses count too.
        if (eventType == "xcb_generic_event_t"
            && (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            end_();
        // False passes the event on, so Qt still handles the key.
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
    // Qt keeps only a pointer to the filter, so the object must outlive this call.
    static KeyWatch watch(std::move(end)); // for the rest of the run
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}

} // namespace zomka
