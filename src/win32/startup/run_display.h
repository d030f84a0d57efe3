#pragma once
// The saver's run on Windows: the title card's window, then the parade's
// windows, driven by one timer of the thread at the run's next due time.
#include "core/startup/run/saver_run.h"
#include "win32/resources/pictures.h"
#include "win32/saver/form1_window.h"
#include "win32/title/title2_window.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace zomka {

class WindowsRun final : public RunDisplay {
public:
    // With a `host`, the preview: both in the host's window, taking no
    // input and leaving the pointer alone; it ends when the host goes.
    WindowsRun(HINSTANCE instance, HWND host);

    // Main's saver mode, until the run ends.
    void Run();

    void ShowTitle(const Surface& card, const TitleLayout& layout) override;
    std::vector<ParadeOutput> OpenParade(COLORREF backdrop) override;
    void CloseTitle() override { title_.reset(); }
    void ShowParade(OutputId output, std::span<const PixelRect> changed) override;
    void WakeAt(std::optional<std::int64_t> dueNs) override;
    int ShowCursor(bool show) override;
    void End() override { PostQuitMessage(0); }

private:

    HINSTANCE instance_;
    HWND host_;
    RunResources resources_;
    SaverRun run_;
    std::optional<TitleWindow> title_;
    SaverWindows parade_;
    UINT_PTR timer_ = 0;
    int previewCount_ = 0; // a preview's stand-in for the pointer's count
};

} // namespace zomka
