#pragma once
// Which of Qt's platforms the program asks for: Wayland's where a compositor
// answers, X's otherwise. Hack mode is left out: its host's window is an X
// window, so it always runs on X.
#include <chrono>
#include <functional>
#include <string>

namespace zomka {

struct DisplayEnvironment {
    std::string qtPlatform;     // QT_QPA_PLATFORM
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY
};

// The QT_QPA_PLATFORM to run with: the user's own when set; "wayland" when
// WAYLAND_DISPLAY is set and `compositorAnswers`; else "xcb" when DISPLAY is
// set; empty when nothing is left to run on.
std::string ChoosePlatform(const DisplayEnvironment& environment, const std::function<bool()>& compositorAnswers);

// Whether a compositor answers on the socket WAYLAND_DISPLAY names (a path, or
// a name in `runtimeDir`): it takes the connection and answers a roundtrip
// within `limit`. Qt's own first roundtrip waits for ever, so a stopped
// compositor, or anything else listening there, would hang the program.
bool CompositorAnswers(
    const std::string& waylandDisplay, const std::string& runtimeDir, std::chrono::milliseconds limit);

// Sets QT_QPA_PLATFORM from the environment as ChoosePlatform says; false when
// there is nothing to run on. Call before the application object exists.
bool ChoosePlatformFromEnvironment();

} // namespace zomka
