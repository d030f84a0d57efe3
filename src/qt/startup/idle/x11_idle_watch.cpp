// X11: the X server's own screen saver is the timer. The launcher becomes its
// external saver (a window the size of a pixel, off the screen, so the
// server's blank never comes) and sets its time to the launcher's. The server
// then tells us when the time is up, and never while a client, a video player
// say, has suspended it (XScreenSaverSuspend): a suspension that no client
// could see otherwise. The server's time is put back when the launcher ends.
#include "idle_watch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zomka {
namespace {

// The server keeps its time in whole seconds, at most this many.
constexpr std::int64_t LongestServerTime = 32767;

class X11IdleWatch : public IdleWatch {
public:
    X11IdleWatch(xcb_connection_t* connection, std::chrono::milliseconds idleTime);
    ~X11IdleWatch() override;

    // The one sentence why this server cannot be watched, or empty.
    std::string Take();
    std::string Description() const override { return "the X server's screen saver (MIT-SCREEN-SAVER)"; }

private:
    void Process();
    void Notified(const xcb_screensaver_notify_event_t& event);
    void IdledUnlessInputCame();
    std::chrono::milliseconds IdleSoFar();

    xcb_connection_t* connection;
    std::chrono::milliseconds idleTime;
    std::uint8_t firstEvent = 0;
    xcb_window_t root = XCB_NONE;
    std::uint16_t ourTime = 0;
    std::optional<xcb_get_screen_saver_reply_t> saved;
    QSocketNotifier notifier;
    QTimer rest; // beyond the server's longest time, the rest of the launcher's
};

X11IdleWatch::X11IdleWatch(xcb_connection_t* connection, std::chrono::milliseconds idleTime)
    : connection(connection)
    , idleTime(idleTime)
    , notifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
{
    rest.setSingleShot(true);
    rest.setTimerType(Qt::PreciseTimer);
    connect(&notifier, &QSocketNotifier::activated, this, &X11IdleWatch::Process);
    connect(&rest, &QTimer::timeout, this, &X11IdleWatch::IdledUnlessInputCame);
}

X11IdleWatch::~X11IdleWatch()
{
    if (saved && !xcb_connection_has_error(connection)) {
        // Put back unless someone (xset) has changed it since.
        xcb_get_screen_saver_reply_t* now
            = xcb_get_screen_saver_reply(connection, xcb_get_screen_saver(connection), nullptr);
        if (now && now->timeout == ourTime)
            xcb_set_screen_saver(
                connection, saved->timeout, saved->interval, saved->prefer_blanking, saved->allow_exposures);
        std::free(now);
        // A round trip: the server drops what a closing client sent last unanswered.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
}

std::string X11IdleWatch::Take()
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return "zomka1: the X server has no MIT-SCREEN-SAVER extension to tell its idle time.";
    firstEvent = extension->first_event;
    for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen)) {
        const xcb_window_t each = screen.data->root;
        root = root == XCB_NONE ? each : root;
        xcb_generic_error_t* refused = xcb_request_check(connection,
            xcb_screensaver_set_attributes_checked(
                connection, each, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, XCB_COPY_FROM_PARENT, 0, nullptr));
        std::free(refused);
        if (refused)
            return "zomka1: another program is the X server's screen saver already; the idle launcher does not run "
                   "beside it.";
        xcb_screensaver_select_input(connection, each, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    }
    xcb_get_screen_saver_reply_t* current
        = xcb_get_screen_saver_reply(connection, xcb_get_screen_saver(connection), nullptr);
    if (!current)
        return "zomka1: the X server does not say how its screen saver is set.";
    saved = *current;
    std::free(current);
    const std::int64_t seconds = (idleTime.count() + 999) / 1000;
    ourTime = static_cast<std::uint16_t>(std::clamp<std::int64_t>(seconds, 1, LongestServerTime));
    xcb_set_screen_saver(connection, ourTime, saved->interval, saved->prefer_blanking, saved->allow_exposures);
    xcb_flush(connection);
    return {};
}

void X11IdleWatch::Process()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == firstEvent + XCB_SCREENSAVER_NOTIFY)
            Notified(*reinterpret_cast<xcb_screensaver_notify_event_t*>(event));
        std::free(event);
    }
    if (xcb_connection_has_error(connection)) {
        notifier.setEnabled(false); // a closed connection stays readable
        emit gone("zomka1: the X display has gone; the idle launcher ends.");
    }
}

void X11IdleWatch::Notified(const xcb_screensaver_notify_event_t& event)
{
    if (event.root != root)
        return; // every screen says the same
    if (event.state == XCB_SCREENSAVER_STATE_OFF) {
        rest.stop();
        emit resumed();
        return;
    }
    if (event.state != XCB_SCREENSAVER_STATE_ON)
        return;
    // Forced on (xset s activate): the user asks for the saver now.
    const std::chrono::milliseconds left = event.forced ? std::chrono::milliseconds(0) : idleTime - IdleSoFar();
    if (left.count() > 0)
        rest.start(left);
    else
        emit idled();
}

// The server's saver goes off on input, which stops the rest's timer.
void X11IdleWatch::IdledUnlessInputCame()
{
    const std::chrono::milliseconds left = idleTime - IdleSoFar();
    if (left.count() > 0)
        rest.start(left);
    else
        emit idled();
}

std::chrono::milliseconds X11IdleWatch::IdleSoFar()
{
    xcb_screensaver_query_info_reply_t* info
        = xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr);
    const std::chrono::milliseconds idle(info ? info->ms_since_user_input : 0);
    std::free(info);
    QTimer::singleShot(0, this, &X11IdleWatch::Process); // events read with the reply wait in xcb's queue
    return idle;
}

} // namespace

std::unique_ptr<IdleWatch> MakeX11IdleWatch(std::chrono::milliseconds idleTime, std::string& whyNot)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    auto watch = std::make_unique<X11IdleWatch>(connection, idleTime);
    whyNot = watch->Take();
    return whyNot.empty() ? std::move(watch) : nullptr;
}

} // namespace zomka
