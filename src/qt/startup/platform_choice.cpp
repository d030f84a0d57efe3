#include "platform_choice.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

namespace zomka {
namespace {

// Generous: a live compositor answers in a millisecond, but a loaded machine
// may not run either side for a while.
constexpr std::chrono::milliseconds CompositorTimeLimit { 1500 };

using Clock = std::chrono::steady_clock;

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A connection to the socket at `path`, or -1. Connecting waits while a
// listener that accepts nothing has its queue full, so that wait has the
// limit too (for a local socket the send time-out bounds connect).
int ConnectWithin(const std::string& path, std::chrono::milliseconds limit)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
    const timeval wait { static_cast<time_t>(micros / 1'000'000), static_cast<suseconds_t>(micros % 1'000'000) };
    if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0
        || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads the compositor's events until `done`, never waiting past `deadline`;
// false at the deadline or when the connection breaks.
bool DispatchUntil(wl_display* display, const bool& done, Clock::time_point deadline)
{
    while (!done) {
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                return false;
            continue;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd watch { wl_display_get_fd(display), POLLIN, 0 };
        const int ready = left > 0 ? poll(&watch, 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR)
                continue;
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

} // namespace

std::string ChoosePlatform(const DisplayEnvironment& environment, const std::function<bool()>& compositorAnswers)
{
    if (!environment.qtPlatform.empty())
        return environment.qtPlatform;
    if (!environment.waylandDisplay.empty() && compositorAnswers())
        return "wayland";
    if (!environment.x11Display.empty())
        return "xcb";
    return "";
}

bool CompositorAnswers(
    const std::string& waylandDisplay, const std::string& runtimeDir, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    std::string path = waylandDisplay;
    if (path.empty())
        return false;
    if (path.front() != '/') {
        if (runtimeDir.empty())
            return false;
        path = runtimeDir + "/" + path;
    }
    const int fd = ConnectWithin(path, limit);
    if (fd < 0)
        return false;
    wl_display* display = wl_display_connect_to_fd(fd); // it owns the socket from here on
    if (!display)
        return false;
    bool done = false;
    static const wl_callback_listener listener { [](void* data, wl_callback*, uint32_t) {
        *static_cast<bool*>(data) = true;
    } };
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &listener, &done);
    const bool answered = DispatchUntil(display, done, deadline);
    wl_callback_destroy(callback);
    wl_display_disconnect(display);
    return answered;
}

bool ChoosePlatformFromEnvironment()
{
    const DisplayEnvironment environment { Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"),
        Variable("DISPLAY") };
    const std::string platform = ChoosePlatform(environment, [&environment] {
        return CompositorAnswers(environment.waylandDisplay, Variable("XDG_RUNTIME_DIR"), CompositorTimeLimit);
    });
    if (platform.empty())
        return false;
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    return true;
}

} // namespace zomka
