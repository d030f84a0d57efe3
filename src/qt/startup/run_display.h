#pragma once
// The saver's run on Qt: the title card's window (on a clear stage where the
// window system places windows itself), then a Form1 on every screen, or both
// in a host's window; one timer wakes the run when it is due.
#include "core/startup/run/saver_run.h"
#include "qt/resources/pictures.h"
#include "qt/runtime/dark_outputs.h"
#include "qt/runtime/host_window.h"
#include "qt/runtime/screen_power.h"
#include "qt/saver/form1_window.h"
#include "qt/title/title2_window.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class QScreen;

namespace zomka {

class QtRun final : public QObject, public RunDisplay {
public:
    // On every screen, or in `host`'s window. `end` ends the program (End; a
    // test passes its own); `now` is the time the run goes by.
    explicit QtRun(HostWindow* host, std::function<void()> end = nullptr, Form1::Clock now = MonotonicNowNs);
    ~QtRun() override;

    // Main's saver mode from the width on.
    void Start();
    // EndSaver for a signal: the program then dies of it.
    void EndBySignal(int sig);

    SaverRun& run() { return run_; }
    Title2Window* title() { return title_.get(); }
    Form1* form(OutputId id);

    void ShowTitle(const Surface& card, const TitleLayout& layout) override;
    std::vector<ParadeOutput> OpenParade(COLORREF backdrop) override;
    void CloseTitle() override;
    void ShowParade(OutputId output, std::span<const PixelRect> changed) override;
    void WakeAt(std::optional<std::int64_t> dueNs) override;
    int ShowCursor(bool show) override;
    void End() override;

private:
    ScaledFrame TitleFrame() const;
    Form1& Open(const FormPlace& place);
    void Cover(QScreen* screen, bool primary);
    void FollowDarkScreens();
    void WatchPower();
    bool Lit(const QScreen* screen) const;
    void FollowLight();

    HostWindow* host_;
    std::function<void()> end_;
    Form1::Clock now_;
    RunImages pictures_;
    SaverRun run_;
    QTimer Timer1; // wakes the run when it is due
    std::unique_ptr<Title2Window> title_;
    std::unique_ptr<QWidget> stage_;
    std::map<OutputId, std::unique_ptr<Form1>> forms_;
    std::map<const QScreen*, OutputId> screens_;
    std::unique_ptr<DarkOutputs> darkScreens_;
    std::unique_ptr<ScreenPower> power_; // on X with DPMS, outside a host
    OutputId nextId_ = 0;
    COLORREF backdrop_ = 0;
    int endSignal_ = 0;
};

} // namespace zomka
