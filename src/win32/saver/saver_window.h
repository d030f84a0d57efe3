#pragma once
// The saver's windows on Windows: a topmost borderless popup on every monitor,
// or, for the preview, one child of a host's window. Each window's parade is
// a saver session; the window hands it the time and the input and copies what
// it paints to the screen.
#include "core/startup/run_options.h"

#include <windows.h>

#include <memory>

namespace zomka {

class SaverWindows {
public:
    // The parade over every monitor, or over the whole of `host`'s client
    // area taking no input; shown at once, drawn in the backdrop.
    SaverWindows(HINSTANCE instance, const SaverSettings& settings, HWND host = nullptr);
    ~SaverWindows();
    SaverWindows(const SaverWindows&) = delete;
    SaverWindows& operator=(const SaverWindows&) = delete;

    // Runs the windows' messages until a key, a button, the wheel or a move
    // ends the saver, or the preview's host goes.
    void Run();

    struct Panes;

private:
    std::unique_ptr<Panes> panes_;
};

} // namespace zomka
