#include "run_display.h"

#include "core/runtime/colour.h"
#include "core/runtime/scale.h"
#include "core/runtime/scaled_screen.h"
#include "core/startup/run/saver_run.h"
#include "web/resources/pictures.h"
#include "web/title/title2_window.h"
#include "web/runtime/page_colour.h"

#include <emscripten.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// clang-format off
// The frame's rectangle onto the canvas.
EM_JS(void, PaintCanvas, (const void* bits, int width, int height, int x, int y, int w, int h), {
    SaverPage.paint(bits, width, height, x, y, w, h);
});
EM_JS(void, ShowSaverPage, (), { SaverPage.open(); });
EM_JS(void, HidePagePointer, (int hidden), {
    document.documentElement.classList.toggle("pointer-hidden", hidden !== 0);
});
// clang-format on

namespace zomka {
namespace {

constexpr double NsPerMs = 1e6;
constexpr OutputId ThePage = 0;

std::int64_t Ns(double ms)
{
    return static_cast<std::int64_t>(std::llround(ms * NsPerMs));
}

double Ms(std::optional<std::int64_t> ns)
{
    return ns ? static_cast<double>(*ns) / NsPerMs : -1;
}

// The page is the run's one output: the canvas, of the window's device
// pixels. The title card stands on black, having no desktop behind it.
class PageSaver final : public RunDisplay {
public:
    explicit PageSaver(const PageOptions& options)
        : options_(options)
        , pictures_(DesignPictures([](Picture picture) { return PictureOf(picture).surface(); }))
    {
    }

    // A new run: the settings are read again, the title card comes first;
    // it loads at the next wake, once it is on the canvas.
    void Start(int width, int height, double ratio);
    double Wake(double nowMs);
    void Reshape(int width, int height, double ratio);
    void Hidden(bool hidden, double nowMs);
    bool Key();
    bool Button();
    bool Move(double x, double y, double nowMs);

    void ShowTitle(const Surface& card, const TitleLayout& layout) override;
    std::vector<ParadeOutput> OpenParade(COLORREF backdrop) override;
    void CloseTitle() override { }
    void ShowParade(OutputId output, std::span<const PixelRect> changed) override;
    void WakeAt(std::optional<std::int64_t>) override { } // the script asks at every wake
    int ShowCursor(bool show) override;
    void End() override { }

private:
    void Size(int width, int height, double ratio);
    Surface frame() { return { bits_.data(), width_, height_, width_ }; }
    ScaledScreen CardScreen() const;
    ScaledScreen ParadeScreen() const { return ScaleScreen(width_, height_, scale_); }
    void Present(const PixelRect& r);
    bool Ended() const { return !run_ || run_->stage() == SaverRun::Stage::Ended; }
    int RunStill(std::int64_t now);

    PageOptions options_;
    RunPictures pictures_;
    std::vector<std::uint32_t> bits_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    int scale_ = 1;
    std::unique_ptr<UniformRandom> random_;
    std::unique_ptr<SaverRun> run_;
    int ticksRun_ = 0;
    bool hidden_ = false;
    int cursorCount_ = 0;
};

std::unique_ptr<PageSaver> saver;

void PageSaver::Start(int width, int height, double ratio)
{
    run_.reset();
    ticksRun_ = 0;
    ThisRun = options_.run;
    Size(width, height, ratio);
    random_ = std::make_unique<UniformRandom>(options_.seed.value_or(0));
    if (!options_.seed)
        random_->Randomize();
    run_ = std::make_unique<SaverRun>(*this, pictures_, *random_);
    run_->Start(CardScreen());
}

void PageSaver::Size(int width, int height, double ratio)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    ratio_ = ratio > 0 ? ratio : 1;
    scale_ = IntegerScale(options_.run.scale ? *options_.run.scale : ratio_, width_, height_);
    // The old frame goes before the new one comes: the heap never holds
    // both, and a smaller window gives back what a larger one took.
    std::vector<std::uint32_t>().swap(bits_);
    bits_.resize(static_cast<std::size_t>(width_) * height_);
}

// The card in twips at the browser's ratio, which stands for the desktop's
// DPI over 96; the parade in whole pixels of its own, as zomka-render's.
ScaledScreen PageSaver::CardScreen() const
{
    return ScaleScreen(width_, height_, 96 * ratio_, 96 * ratio_, scale_);
}

double PageSaver::Wake(double nowMs)
{
    const std::int64_t now = Ns(nowMs);
    if (!run_)
        return -1;
    if (run_->stage() == SaverRun::Stage::Parade && options_.ticks)
        return RunStill(now);
    run_->Wake(now);
    if (run_->stage() == SaverRun::Stage::Parade && options_.ticks)
        return RunStill(now);
    return Ms(run_->NextDueNs());
}

// A still: every tick on its own beat, until the last one asked for.
int PageSaver::RunStill(std::int64_t now)
{
    SaverSession* session = run_->primarySession();
    while (ticksRun_ < *options_.ticks && session->NextDueNs() && *session->NextDueNs() <= now) {
        const SaverSession::Ticked ticked = session->Tick(*session->NextDueNs());
        ticksRun_ += ticked.ticks;
        ShowParade(ThePage, ticked.changed);
    }
    return ticksRun_ < *options_.ticks ? Ms(session->NextDueNs()) : -1;
}

void PageSaver::ShowTitle(const Surface& card, const TitleLayout& layout)
{
    ShowTitleCard(frame(), card, layout);
    Present({ 0, 0, width_, height_ });
}

// Form1's load on the page: the backdrop the display shows.
std::vector<ParadeOutput> PageSaver::OpenParade(COLORREF backdrop)
{
    return { { ThePage, ParadeScreen(), CanvasPixel(ShownColour(backdrop)), frame(), !hidden_ } };
}

void PageSaver::ShowParade(OutputId, std::span<const PixelRect> changed)
{
    for (const PixelRect& r : changed)
        Present(r);
}

int PageSaver::ShowCursor(bool show)
{
    cursorCount_ += show ? 1 : -1;
    HidePagePointer(cursorCount_ < 0);
    return cursorCount_;
}

void PageSaver::Reshape(int width, int height, double ratio)
{
    Size(width, height, ratio);
    if (!run_)
        return;
    if (run_->stage() == SaverRun::Stage::Title)
        run_->ReshapeTitle(CardScreen());
    else
        run_->Reshape(ThePage, ParadeScreen(), frame());
}

void PageSaver::Hidden(bool hidden, double nowMs)
{
    hidden_ = hidden;
    if (!run_)
        return;
    if (hidden)
        run_->Pause(ThePage);
    else
        run_->Resume(ThePage, Ns(nowMs));
}

// Each says whether the input ended the saver.
bool PageSaver::Key()
{
    if (run_)
        run_->Key();
    return Ended();
}

bool PageSaver::Button()
{
    if (run_)
        run_->Button(ThePage);
    return Ended();
}

bool PageSaver::Move(double x, double y, double nowMs)
{
    if (run_)
        run_->Move(ThePage, x, y, Ns(nowMs));
    return Ended();
}

void PageSaver::Present(const PixelRect& r)
{
    PaintCanvas(bits_.data(), width_, height_, r.x, r.y, r.width, r.height);
}

} // namespace

void OpenSaverPage(const PageOptions& options)
{
    saver = std::make_unique<PageSaver>(options);
    ShowSaverPage();
}

} // namespace zomka

// The page's script calls these; times are performance.now()'s milliseconds,
// sizes and places the canvas's pixels (the device's, up to the script's
// cap). Each input says whether it ended the saver.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zomka_saver_start(int width, int height, double ratio)
{
    zomka::saver->Start(width, height, ratio);
}

// When to wake next, in milliseconds; -1 for never.
EMSCRIPTEN_KEEPALIVE double zomka_saver_wake(double nowMs)
{
    return zomka::saver->Wake(nowMs);
}

EMSCRIPTEN_KEEPALIVE void zomka_saver_reshape(int width, int height, double ratio)
{
    zomka::saver->Reshape(width, height, ratio);
}

EMSCRIPTEN_KEEPALIVE void zomka_saver_hidden(int hidden, double nowMs)
{
    zomka::saver->Hidden(hidden != 0, nowMs);
}

EMSCRIPTEN_KEEPALIVE int zomka_saver_key()
{
    return zomka::saver->Key();
}

EMSCRIPTEN_KEEPALIVE int zomka_saver_button()
{
    return zomka::saver->Button();
}

EMSCRIPTEN_KEEPALIVE int zomka_saver_move(double x, double y, double nowMs)
{
    return zomka::saver->Move(x, y, nowMs);
}

} // extern "C"
