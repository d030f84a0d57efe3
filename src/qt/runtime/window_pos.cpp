#include "window_pos.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace zomka {
namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply)
{
    return { reply, &std::free };
}

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Without a window manager nothing keeps a window above others that are mapped
// later (an override-redirect notification, say). X tells a window when it is
// covered; a topmost one of ours then goes back on top, unless only our own
// topmost windows lie above it, so that two of them never take turns.
class TopmostKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    static TopmostKeeper& Instance()
    {
        static TopmostKeeper* keeper = new TopmostKeeper; // lives as long as the application
        return *keeper;
    }

    void Keep(QWidget& widget, bool topmost)
    {
        if (topmost)
            widget.installEventFilter(this);
        else
            widget.removeEventFilter(this);
        if (!topmost)
            windows_.remove(widget.internalWinId());
        else if (widget.isVisible())
            Watch(widget);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            Watch(*static_cast<QWidget*>(object));
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
            return false;
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        const auto widget = windows_.value(visibility->window);
        if (widget && visibility->state != XCB_VISIBILITY_UNOBSCURED && OtherWindowAbove(visibility->window))
            widget->raise();
        return false;
    }

private:
    TopmostKeeper()
        : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // Standalone only: a window inside a host's window, or one that takes no
    // input, is stacked by the host.
    void Watch(QWidget& widget)
    {
        xcb_connection_t* connection = Connection();
        if (!connection || widget.windowFlags().testFlag(Qt::WindowTransparentForInput) || !widget.windowHandle()
            || widget.windowHandle()->parent())
            return;
        const xcb_window_t window = widget.winId();
        auto attributes = Owned(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
        if (!attributes)
            return;
        const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        windows_.insert(window, &widget);
    }

    // Among the root's children, above `window`: anything but our own topmost
    // windows. A window framed by a window manager is not a root child; the
    // manager stacks it, so it is always asked.
    bool OtherWindowAbove(xcb_window_t window) const
    {
        xcb_connection_t* connection = Connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        auto tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr));
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        int at = 0;
        while (at < count && children[at] != window)
            ++at;
        if (at == count)
            return true;
        for (int above = at + 1; above < count; ++above) {
            if (!windows_.contains(children[above]))
                return true;
        }
        return false;
    }

    QHash<xcb_window_t, QPointer<QWidget>> windows_;
};

} // namespace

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
        if (topmost && hWnd->isVisible())
            hWnd->raise();
        TopmostKeeper::Instance().Keep(*hWnd, topmost);
    }
    if (!(wFlags & SWP_NOMOVE))
        hWnd->move(X, Y);
    if (!(wFlags & SWP_NOSIZE))
        hWnd->resize(cx, cy);
    return true;
}

} // namespace zomka
