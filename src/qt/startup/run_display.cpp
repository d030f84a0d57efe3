#include "run_display.h"

#include "core/runtime/random_source.h"
#include "os/process_end.h"
#include "qt/runtime/cursor.h"
#include "qt/title/title_stage.h"

#include <QGuiApplication>
#include <QScreen>

namespace zomka {
QtRun::QtRun(HostWindow* host, std::function<void()> end, Form1::Clock now)
    : host_(host)
    , end_(end ? std::move(end) : [] { zomka::End(); })
    , now_(now)
    , run_(*this, pictures_.pictures(), Randomness())
{
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { run_.Wake(now_()); });
}

QtRun::~QtRun() = default;

ScaledFrame QtRun::TitleFrame() const
{
    return host_ ? FrameInHost(host_->size()) : FrameOn(QGuiApplication::primaryScreen());
}

void QtRun::Start()
{
    if (!host_)
        WatchPower();
    run_.Start(TitleFrame().screen);
}

void QtRun::EndBySignal(int sig)
{
    endSignal_ = sig;
    run_.EndSaver();
}

Form1* QtRun::form(OutputId id)
{
    const auto found = forms_.find(id);
    return found == forms_.end() ? nullptr : found->second.get();
}

void QtRun::ShowTitle(const Surface& card, const TitleLayout&)
{
    if (!title_) {
        title_ = std::make_unique<Title2Window>(TitleFrame(), run_);
        title_->Show(card);
        if (WindowsArePlacedForUs() && !host_) {
            stage_ = ClearStageFor(*title_);
            return;
        }
        if (host_)
            host_->Embed(*title_, TitleRect(TitleFrame()));
        title_->show();
        return;
    }
    title_->Show(card);
}

void QtRun::CloseTitle()
{
    title_.reset();
    stage_.reset();
}

Form1& QtRun::Open(const FormPlace& place)
{
    const OutputId id = nextId_++;
    auto& form = forms_[id];
    form = std::make_unique<Form1>(run_, id, place, backdrop_, now_);
    return *form;
}

// A parade on every screen, each at its own size, and on every screen that
// comes while it runs; the primary screen's first.
void QtRun::Cover(QScreen* screen, bool primary)
{
    Form1& form = Open(primary ? PrimaryPlace() : PlaceOn(screen));
    screens_[screen] = form.id();
    form.SetScreenLit(Lit(screen));
    connect(screen, &QScreen::geometryChanged, &form,
        [&form, screen, primary] { form.Reshape(primary ? PrimaryPlace() : PlaceOn(screen)); });
}

std::vector<ParadeOutput> QtRun::OpenParade(COLORREF backdrop)
{
    backdrop_ = backdrop;
    std::vector<ParadeOutput> outputs;
    if (host_) {
        Form1& form = Open(HostPlace(host_->size()));
        host_->Embed(form, CoveredRect(HostPlace(host_->size())));
        // A hidden or covered preview pane shows nothing: no ticks, no drawing.
        form.SetHostShowing(host_->isVisible());
        connect(host_, &HostWindow::visibilityChanged, &form, &Form1::SetHostShowing);
        connect(host_, &HostWindow::resized, &form, [&form](QSize size) { form.Reshape(HostPlace(size)); });
        return { form.Output() };
    }
    FollowDarkScreens();
    QScreen* primary = QGuiApplication::primaryScreen();
    Cover(primary, true);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            Cover(screen, false);
    }
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Cover(screen, false);
        run_.AddOutput(form(screens_[screen])->Output(), now_());
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        const auto found = screens_.find(screen);
        if (found == screens_.end())
            return;
        run_.RemoveOutput(found->second);
        forms_.erase(found->second);
        screens_.erase(found);
    });
    for (const auto& [id, form] : forms_)
        outputs.push_back(form->Output());
    return outputs;
}

// A screen the desktop powered off stands still; lit again, it goes on.
void QtRun::FollowDarkScreens()
{
    darkScreens_ = std::make_unique<DarkOutputs>([this](QScreen*, bool) { FollowLight(); });
}

// Dark when the X server has powered its monitors down or the desktop this
// screen; each form stands still while its screen is dark.
bool QtRun::Lit(const QScreen* screen) const
{
    return !(power_ && power_->dark()) && !(darkScreens_ && darkScreens_->IsDark(screen));
}

void QtRun::FollowLight()
{
    for (const auto& [screen, id] : screens_)
        form(id)->SetScreenLit(Lit(screen));
}

void QtRun::ShowParade(OutputId output, std::span<const PixelRect> changed)
{
    if (Form1* shown = form(output))
        shown->Show(changed);
}

void QtRun::WakeAt(std::optional<std::int64_t> dueNs)
{
    if (dueNs)
        Timer1.start(MillisecondsUntil(*dueNs, now_()));
    else
        Timer1.stop();
}

// Monitors the X server has powered down show nothing: every output stands
// still until they come back, then goes on from where it was. A host stops
// its hacks itself.
void QtRun::WatchPower()
{
    power_ = ScreenPower::OfDisplay();
    if (power_)
        connect(power_.get(), &ScreenPower::darkChanged, this, &QtRun::FollowLight);
}

int QtRun::ShowCursor(bool show)
{
    return zomka::ShowCursor(show);
}

// The saver's windows and its hold on the keyboard and the pointer go with
// the process's connection to the display.
void QtRun::End()
{
    if (endSignal_)
        zomka::EndBySignal(endSignal_);
    end_();
}

} // namespace zomka
