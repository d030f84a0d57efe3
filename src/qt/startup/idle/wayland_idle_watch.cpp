// Wayland: the compositor's idle notification, ext-idle-notify-v1, or where
// it lacks that (sway 1.7) KDE's older org_kde_kwin_idle, which says the same.
// Compositors hold both back while a visible window inhibits idleness.
#include "idle_watch.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <cstring>

namespace zomka {
namespace {

// Owns the Wayland connection and all objects bound on it. Take must run once, after construction:
// it binds the globals and asks for the notification. From then on the compositor's events arrive
// through Process, which dispatches them to Idled and Resumed.
class WaylandIdleWatch : public IdleWatch {
public:
    WaylandIdleWatch(wl_display* display, std::chrono::milliseconds idleTime);
    ~WaylandIdleWatch() override;

    // The one sentence why this compositor cannot be watched, or empty.
    std::string Take();
    std::string Description() const override
    {
        // The choice follows Take's: a bound notifier is preferred, so this holds only after Take
        // has succeeded.
        return notifier ? "the compositor's ext-idle-notify-v1"
                        : "the compositor's org_kde_kwin_idle (it has no ext-idle-notify-v1)";
    }

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t);
    // The empty body is still needed, because libwayland calls through the listener's entry for
    // this event.
    static void GlobalRemoved(void*, wl_registry*, std::uint32_t) { }

private:
    void Process();

    wl_display* display;
    std::chrono::milliseconds idleTime;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    org_kde_kwin_idle* kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
    QSocketNotifier readable;
};

constexpr wl_registry_listener RegistryListener { &WaylandIdleWatch::Global, &WaylandIdleWatch::GlobalRemoved };

// The second parameter is left to deduction because the two protocols pass different object types,
// so one template fills both listeners. The signal goes out from inside wl_display_dispatch: a
// directly connected slot that deleted the watch would close the display still being dispatched.
template <typename Watch>
void Idled(void* data, auto*)
{
    emit static_cast<Watch*>(data)->idled();
}

template <typename Watch>
void Resumed(void* data, auto*)
{
    emit static_cast<Watch*>(data)->resumed();
}

WaylandIdleWatch::WaylandIdleWatch(wl_display* display, std::chrono::milliseconds idleTime)
    : display(display)
    , idleTime(idleTime)
    , readable(wl_display_get_fd(display), QSocketNotifier::Read)
{
    connect(&readable, &QSocketNotifier::activated, this, &WaylandIdleWatch::Process);
}

// Take can return early, so any of these may still be null. The proxies go before the display,
// since destroying one needs a live connection.
WaylandIdleWatch::~WaylandIdleWatch()
{
    if (notification)
        ext_idle_notification_v1_destroy(notification);
    if (notifier)
        ext_idle_notifier_v1_destroy(notifier);
    if (kdeTimeout)
        org_kde_kwin_idle_timeout_release(kdeTimeout);
    if (kdeIdle)
        org_kde_kwin_idle_destroy(kdeIdle);
    if (seat)
        wl_seat_destroy(seat);
    if (registry)
        wl_registry_destroy(registry);
    wl_display_disconnect(display);
}

void WaylandIdleWatch::Global(
    void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* watch = static_cast<WaylandIdleWatch*>(data);
    // With several seats, the first one announced is the one watched. Version 1 of each interface
    // is asked for, whatever higher version is offered.
    if (!watch->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        watch->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        watch->notifier
            = static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        watch->kdeIdle
            = static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

std::string WaylandIdleWatch::Take()
{
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, this);
    // The round trip returns only after the compositor has announced its globals through Global.
    // They may come in any order, so the notification, which needs both seat and notifier, is made
    // afterwards.
    if (wl_display_roundtrip(display) < 0)
        return "zomka1: the Wayland compositor broke off the connection.";
    if (!notifier && !kdeIdle)
        return "zomka1: the Wayland compositor offers no idle notification (ext-idle-notify-v1 or org_kde_kwin_idle), "
               "and X's idle time would not see Wayland input.";
    if (!seat)
        return "zomka1: the Wayland compositor has no seat, so no input to be idle from.";
    const auto milliseconds = static_cast<std::uint32_t>(idleTime.count());
    if (notifier) {
        // Static, because libwayland keeps the pointer to the listener and not a copy.
        static constexpr ext_idle_notification_v1_listener Listener { &Idled<WaylandIdleWatch>,
            &Resumed<WaylandIdleWatch> };
        notification = ext_idle_notifier_v1_get_idle_notification(notifier, milliseconds, seat);
        ext_idle_notification_v1_add_listener(notification, &Listener, this);
    } else {
        static constexpr org_kde_kwin_idle_timeout_listener Listener { &Idled<WaylandIdleWatch>,
            &Resumed<WaylandIdleWatch> };
        kdeTimeout = org_kde_kwin_idle_get_idle_timeout(kdeIdle, seat, milliseconds);
        org_kde_kwin_idle_timeout_add_listener(kdeTimeout, &Listener, this);
    }
    // Requests are only buffered until now, and Process runs only on incoming data, so an unsent
    // request could wait forever.
    wl_display_flush(display);
    return {};
}

void WaylandIdleWatch::Process()
{
    // The socket is readable here, so dispatching reads what has come instead of waiting for it.
    if (wl_display_dispatch(display) >= 0) {
        wl_display_flush(display);
        return;
    }
    readable.setEnabled(false); // a closed connection stays readable
    emit gone("zomka1: the Wayland display has gone; the idle launcher ends.");
}

} // namespace

std::unique_ptr<IdleWatch> MakeWaylandIdleWatch(std::chrono::milliseconds idleTime, std::string& whyNot)
{
    // No compositor to connect to counts as absent: whyNot stays as the caller passed it.
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    auto watch = std::make_unique<WaylandIdleWatch>(display, idleTime);
    // On a refusal the watch is destroyed on return, and its destructor disconnects the display.
    whyNot = watch->Take();
    return whyNot.empty() ? std::move(watch) : nullptr;
}

} // namespace zomka
