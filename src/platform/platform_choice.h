#pragma once
// Which of Qt's platforms the program asks for: Wayland's where a compositor
// answers, X's otherwise. Hack mode is left out: its host's window is an X
// window, so it always runs on X.
#include <functional>
#include <string>

namespace zomka {

struct DisplayEnvironment {
    std::string qtPlatform;     // QT_QPA_PLATFORM
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY
};

// The QT_QPA_PLATFORM to run with: the user's own when set; "wayland" when
// WAYLAND_DISPLAY is set and `compositorAnswers`, or when it does not and no
// DISPLAY is there to fall back on; "xcb" when only DISPLAY is left; empty
// when there is neither.
std::string ChoosePlatform(const DisplayEnvironment& environment, const std::function<bool()>& compositorAnswers);

// Whether a compositor listens on the socket WAYLAND_DISPLAY names: a path,
// or a name in `runtimeDir`.
bool CompositorAnswers(const std::string& waylandDisplay, const std::string& runtimeDir);

// Sets QT_QPA_PLATFORM from the environment as ChoosePlatform says. Call
// before the application object exists.
void ChoosePlatformFromEnvironment();

} // namespace zomka
