#include "host_window.h"

#include "os/instance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <charconv>
#include <cstdlib>

#include <xcb/xcb.h>

namespace zomka {

std::optional<XWindowId> ParseWindowId(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    XWindowId id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id, base);
    if (text.empty() || error != std::errc() || stop != end || id == 0)
        return std::nullopt;
    return id;
}

namespace {
constexpr std::string_view HostLockPrefix = "zomka1-";
}

std::string HostLockName(XWindowId host)
{
    char digits[16];
    const auto stop = std::to_chars(digits, digits + sizeof digits, host, 16).ptr;
    return std::string(HostLockPrefix) + "0x" + std::string(digits, stop);
}

bool IsStaleHostLock(std::string_view name, const std::function<bool(XWindowId)>& exists)
{
    if (!name.starts_with(HostLockPrefix))
        return false;
    const std::optional<XWindowId> id = ParseWindowId(name.substr(HostLockPrefix.size()));
    return id && HostLockName(*id) == name && !exists(*id);
}

void RemoveLocksOfGoneHosts(const std::string& lockFallbackFolder)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    xcb_connection_t* connection = x11->connection();
    const auto exists = [connection](XWindowId id) {
        xcb_get_window_attributes_reply_t* reply
            = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
        const bool found = reply != nullptr;
        std::free(reply);
        return found;
    };
    RemoveStaleLocks(lockFallbackFolder, [&](std::string_view name) { return IsStaleHostLock(name, exists); });
}

HostWindow::HostWindow(XWindowId id)
    : id_(id)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    connection_ = x11->connection();

    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id_), nullptr);
    inputOnly_ = attributes && attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
    mapped_ = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    if (inputOnly_)
        return;

    // Structure and visibility events only. Key and button events on this
    // window belong to the host, and X lets only one client select button
    // presses on a window.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    const xcb_void_cookie_t select = xcb_change_window_attributes_checked(connection_, id_, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection_, select)) {
        std::free(error); // not a window (a pixmap, or nothing at all)
        return;
    }
    // Asked after selecting, so a resize in between still reaches us. Qt
    // reports a foreign window's size as 0x0, hence the question to X.
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id_), nullptr);
    if (!geometry)
        return;
    size_ = QSize(geometry->width, geometry->height);
    std::free(geometry);

    foreign_ = QWindow::fromWinId(id_);
    foreign_->setParent(nullptr);
    open_ = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void HostWindow::SetSeen(bool mapped, bool obscured)
{
    const bool wasVisible = isVisible();
    mapped_ = mapped;
    obscured_ = obscured;
    if (isVisible() != wasVisible)
        emit visibilityChanged(isVisible());
}

HostWindow::~HostWindow()
{
    // Embedded widgets are gone by now; dropping the foreign QWindow leaves
    // the host's X window alone.
    delete foreign_;
}

void HostWindow::Embed(QWidget& widget, const QRect& place)
{
    // Before the X window exists: Qt picks its event mask when it makes it.
    widget.setWindowFlags(widget.windowFlags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    widget.setWindowState(Qt::WindowNoState); // a child window is never full-screen
    widget.winId();
    widget.windowHandle()->setParent(foreign_);
    widget.setGeometry(place);
}

bool HostWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!open_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        const QSize size(configure->width, configure->height);
        if (configure->window == id_ && size != size_) {
            size_ = size;
            emit resized(size_);
        }
        break;
    }
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
        // Both events start with the window they are about, after the event window.
        if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id_)
            SetSeen((event->response_type & 0x7f) == XCB_MAP_NOTIFY, obscured_);
        break;
    case XCB_VISIBILITY_NOTIFY: {
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        if (visibility->window == id_)
            SetSeen(mapped_, visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
        break;
    }
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == id_) {
            open_ = false;
            emit gone();
        }
        break;
    }
    return false; // Qt sees every event as before
}

} // namespace zomka
