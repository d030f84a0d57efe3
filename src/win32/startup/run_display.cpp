#include "run_display.h"

#include "core/runtime/monotonic_clock.h"
#include "core/runtime/random_source.h"

namespace zomka {

WindowsRun::WindowsRun(HINSTANCE instance, HWND host)
    : instance_(instance)
    , host_(host)
    , resources_(instance)
    , run_(*this, resources_.pictures(), Randomness())
    , parade_(instance, host, run_)
{
}

// One timer of the thread wakes the run when it is due; a run where all
// stands still has none, and then uses no time.
void WindowsRun::WakeAt(std::optional<std::int64_t> dueNs)
{
    if (dueNs)
        timer_ = SetTimer(nullptr, timer_, UINT(MillisecondsUntil(*dueNs, MonotonicNowNs())), nullptr);
    else if (timer_) {
        KillTimer(nullptr, timer_);
        timer_ = 0;
    }
}

void WindowsRun::Run()
{
    if (!resources_.loaded())
        return;
    Randomness().Randomize();
    run_.Start(TitleWindow::ScreenOf(host_)); // sets the timer to load the card at once
    // A preview's host may go at any moment, taking our windows with it: a
    // timer of the thread's own looks for it twice a second.
    const UINT_PTR hostWatch = host_ ? SetTimer(nullptr, 0, 500, nullptr) : 0;
    MSG message;
    while (run_.stage() != SaverRun::Stage::Ended && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!message.hwnd && message.message == WM_TIMER) {
            if (message.wParam == hostWatch) {
                if (!IsWindow(host_))
                    run_.EndSaver();
            } else if (message.wParam == timer_) {
                run_.Wake(MonotonicNowNs());
            }
        } else {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (hostWatch)
        KillTimer(nullptr, hostWatch);
    if (timer_)
        KillTimer(nullptr, timer_);
    run_.EndSaver(); // the pointer back, however the loop ended
}

void WindowsRun::ShowTitle(const Surface& card, const TitleLayout& layout)
{
    if (!title_)
        title_.emplace(instance_, host_, run_);
    title_->Show(card, layout);
}

std::vector<ParadeOutput> WindowsRun::OpenParade(COLORREF backdrop)
{
    std::vector<ParadeOutput> outputs = parade_.Open(backdrop);
    if (outputs.empty())
        PostQuitMessage(0); // nothing to show the parade on
    return outputs;
}

void WindowsRun::ShowParade(OutputId output, std::span<const PixelRect> changed)
{
    parade_.Show(output, changed);
}

// The preview leaves the pointer to the host; it counts as if it moved it.
int WindowsRun::ShowCursor(bool show)
{
    if (host_)
        return previewCount_ += show ? 1 : -1;
    return ::ShowCursor(show ? TRUE : FALSE);
}

} // namespace zomka
