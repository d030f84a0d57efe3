// X11: the X server's own screen saver is the timer. The launcher becomes its
// external saver (a window the size of a pixel, off the screen, so the
// server's blank never comes) and sets its time to the launcher's. The server
// then tells us when the time is up, and never while a client, a video player
// say, has suspended it (XScreenSaverSuspend): a suspension that no client
// could see otherwise. The server's time is put back when the launcher ends;
// the user's own is kept on the display too, where the next launcher finds it
// should this one end without putting it back (killed, crashed).
#include "idle_watch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>

namespace zomka {
namespace {

// The server keeps its time in whole seconds, at most this many.
constexpr std::int64_t LongestServerTime = 32767;

// On the first root window, while a launcher runs: the time it set, then the
// user's screen-saver settings it will put back (CARDINAL[5]).
constexpr std::string_view UsersSettingsProperty = "_ZOMKA1_IDLE_USERS_SCREEN_SAVER";

struct ScreenSaverSettings {
    std::uint32_t timeout, interval, preferBlanking, allowExposures;
};

class X11IdleWatch : public IdleWatch {
public:
    X11IdleWatch(xcb_connection_t* connection, std::chrono::milliseconds idleTime);
    ~X11IdleWatch() override;

    // The one sentence why this server cannot be watched, or empty.
    std::string Take();
    std::string Description() const override { return "the X server's screen saver (MIT-SCREEN-SAVER)"; }

private:
    std::optional<ScreenSaverSettings> Current();
    std::optional<ScreenSaverSettings> LeftByAnEarlierLauncher(std::uint32_t timeoutNow);
    void KeepUsersSettings();
    bool SaverOn();
    void TakeOverTheSaverOn();
    void Process();
    void Notified(const xcb_screensaver_notify_event_t& event);
    void IdledUnlessInputCame();
    std::chrono::milliseconds IdleSoFar();

    xcb_connection_t* connection;
    std::chrono::milliseconds idleTime;
    std::uint8_t firstEvent = 0;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    std::uint16_t ourTime = 0;
    std::optional<ScreenSaverSettings> saved; // the user's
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
        // Put back unless someone (xset) has changed it since: then theirs is the user's.
        if (const std::optional<ScreenSaverSettings> now = Current(); now && now->timeout == ourTime)
            xcb_set_screen_saver(connection, static_cast<std::int16_t>(saved->timeout),
                static_cast<std::int16_t>(saved->interval), static_cast<std::uint8_t>(saved->preferBlanking),
                static_cast<std::uint8_t>(saved->allowExposures));
        xcb_delete_property(connection, root, property);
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
    const std::optional<ScreenSaverSettings> current = Current();
    if (!current)
        return "zomka1: the X server does not say how its screen saver is set.";
    saved = LeftByAnEarlierLauncher(current->timeout);
    if (!saved)
        saved = current;
    const std::int64_t seconds = (idleTime.count() + 999) / 1000;
    ourTime = static_cast<std::uint16_t>(std::clamp<std::int64_t>(seconds, 1, LongestServerTime));
    KeepUsersSettings();
    xcb_set_screen_saver(connection, static_cast<std::int16_t>(ourTime), static_cast<std::int16_t>(saved->interval),
        static_cast<std::uint8_t>(saved->preferBlanking), static_cast<std::uint8_t>(saved->allowExposures));
    if (SaverOn())
        QTimer::singleShot(0, this, &X11IdleWatch::TakeOverTheSaverOn);
    xcb_flush(connection);
    return {};
}

bool X11IdleWatch::SaverOn()
{
    xcb_screensaver_query_info_reply_t* info
        = xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr);
    const bool on = info && info->state == XCB_SCREENSAVER_STATE_ON;
    std::free(info);
    QTimer::singleShot(0, this, &X11IdleWatch::Process); // events read with the reply wait in xcb's queue
    return on;
}

// The server's saver came on before we were its saver (the launcher started
// over ssh, say, on a machine left alone): it shows its own blank and would
// tell us nothing before input. The user has been away long enough already:
// ours comes on in its place, at once (a forced start).
void X11IdleWatch::TakeOverTheSaverOn()
{
    if (!SaverOn())
        return; // input came meanwhile
    xcb_force_screen_saver(connection, XCB_SCREEN_SAVER_ACTIVE);
    xcb_flush(connection);
}

std::optional<ScreenSaverSettings> X11IdleWatch::Current()
{
    xcb_get_screen_saver_reply_t* reply
        = xcb_get_screen_saver_reply(connection, xcb_get_screen_saver(connection), nullptr);
    if (!reply)
        return std::nullopt;
    const ScreenSaverSettings settings { reply->timeout, reply->interval, reply->prefer_blanking,
        reply->allow_exposures };
    std::free(reply);
    return settings;
}

// The user's settings kept by a launcher that ended without putting them
// back, while the time it set is still in force; none otherwise (the user
// has set another since, or no launcher ended so).
std::optional<ScreenSaverSettings> X11IdleWatch::LeftByAnEarlierLauncher(std::uint32_t timeoutNow)
{
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, UsersSettingsProperty.size(), UsersSettingsProperty.data()), nullptr);
    property = atom ? atom->atom : XCB_NONE;
    std::free(atom);
    xcb_get_property_reply_t* kept = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, property, XCB_ATOM_CARDINAL, 0, 5), nullptr);
    std::optional<ScreenSaverSettings> settings;
    if (kept && kept->format == 32 && xcb_get_property_value_length(kept) == 5 * 4) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(kept));
        if (values[0] == timeoutNow)
            settings = ScreenSaverSettings { values[1], values[2], values[3], values[4] };
    }
    std::free(kept);
    return settings;
}

void X11IdleWatch::KeepUsersSettings()
{
    const std::uint32_t values[] = { ourTime, saved->timeout, saved->interval, saved->preferBlanking,
        saved->allowExposures };
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, root, property, XCB_ATOM_CARDINAL, 32, std::size(values), values);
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
