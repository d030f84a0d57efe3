#pragma once
// The saver's windows on Windows: a topmost borderless popup on every monitor,
// or, for the preview, one child of a host's window. Each is an output of the
// run: it hands the run its input and its changes of state, and copies what
// the run paints into its frame to the screen.
#include "core/startup/run/saver_run.h"

#include <windows.h>

#include <memory>
#include <span>
#include <vector>

namespace zomka {

class SaverWindows {
public:
    // With a `host`, one window over its client area, taking no input.
    SaverWindows(HINSTANCE instance, HWND host, SaverRun& run);
    ~SaverWindows();
    SaverWindows(const SaverWindows&) = delete;
    SaverWindows& operator=(const SaverWindows&) = delete;

    // Form1's load: the windows made over their places, not shown yet, each
    // with the backdrop its display shows nearest to `backdrop`.
    std::vector<ParadeOutput> Open(COLORREF backdrop);

    // The run painted the output's frame: the first time the window comes up
    // with it (the primary's taking every key and move), then only where it changed.
    void Show(OutputId output, std::span<const PixelRect> changed);

    struct Panes;

private:
    std::unique_ptr<Panes> panes_;
};

} // namespace zomka
