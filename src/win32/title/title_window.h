#pragma once
// The title card on Windows: the title picture with the somersault frames
// revealed in turn, centred on the primary monitor or in a host's window. Its
// timeline is a title session's: the frames come by the clock.
#include <windows.h>

#include <memory>

namespace zomka {

struct TitleCard;

class TitleWindow {
public:
    // Shows the title; with a host, as a child of it that takes no input.
    TitleWindow(HINSTANCE instance, HWND host);
    // Takes it off the screen: after the parade has covered it, so that
    // nothing shows between the two.
    ~TitleWindow();
    TitleWindow(const TitleWindow&) = delete;
    TitleWindow& operator=(const TitleWindow&) = delete;

    // Runs the messages until the timeline unloads the title: true then.
    // False when a key ended the program instead, or the host went away.
    bool Run();

private:
    std::unique_ptr<TitleCard> card_;
};

} // namespace zomka
