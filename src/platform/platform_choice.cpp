/*
 * Picks the Qt platform from the environment and stores it in QT_QPA_PLATFORM. ChoosePlatform
 * holds only the rules and gets the socket probe as a callback, so it touches neither the
 * environment nor a socket itself.
 */
#include "platform_choice.h"

#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zomka {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string ChoosePlatform(const DisplayEnvironment& environment, const std::function<bool()>& compositorAnswers)
{
    if (!environment.qtPlatform.empty())
        return environment.qtPlatform;
    // The probe runs only when both displays are set; with no DISPLAY its answer would change
    // nothing.
    if (!environment.waylandDisplay.empty() && (environment.x11Display.empty() || compositorAnswers()))
        return "wayland";
    if (!environment.x11Display.empty())
        return "xcb";
    return "";
}

bool CompositorAnswers(const std::string& waylandDisplay, const std::string& runtimeDir)
{
    std::string path = waylandDisplay;
    if (path.empty())
        return false;
    if (path.front() != '/') {
        if (runtimeDir.empty())
            return false;
        // For example, "wayland-0" in "/run/user/1000" becomes "/run/user/1000/wayland-0".
        path = runtimeDir + "/" + path;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path that exactly fills sun_path is refused too, as the copy below includes the
    // terminating zero.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

void ChoosePlatformFromEnvironment()
{
    const DisplayEnvironment environment { Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"),
        Variable("DISPLAY") };
    const std::string platform = ChoosePlatform(environment,
        [&environment] { return CompositorAnswers(environment.waylandDisplay, Variable("XDG_RUNTIME_DIR")); });
    // With no display found the variable stays untouched, leaving the choice to Qt.
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

} // namespace zomka
