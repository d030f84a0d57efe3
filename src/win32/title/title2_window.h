#pragma once
// The title card on Windows: a borderless topmost window over the card's
// place on the primary monitor, or a child of a host's window, showing the
// card the run paints. A key there goes to the run; the mouse does nothing.
#include "core/startup/run/saver_run.h"

#include <windows.h>

#include <memory>

namespace zomka {

struct TitleCardWindow;

class TitleWindow {
public:
    // Where the card stands: the primary monitor, or the host's client area.
    static ScaledScreen ScreenOf(HWND host);

    TitleWindow(HINSTANCE instance, HWND host, SaverRun& run);
    // Takes it off the screen: after the parade has covered it, so that
    // nothing shows between the two.
    ~TitleWindow();
    TitleWindow(const TitleWindow&) = delete;
    TitleWindow& operator=(const TitleWindow&) = delete;

    // The card's pixels at `layout`: the window comes up the first time.
    void Show(const Surface& card, const TitleLayout& layout);

private:
    std::unique_ptr<TitleCardWindow> card_;
};

} // namespace zomka
