#include "page_saver.h"

#include "web/title/title_card.h"

#include "core/runtime/colour.h"
#include "core/runtime/scale.h"
#include "core/runtime/scaled_screen.h"
#include "core/saver/saver_session.h"
#include "core/title/title_session.h"
#include "web/resources/page_pictures.h"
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
// clang-format on

namespace zomka {
namespace {

constexpr double NsPerMs = 1e6;

std::int64_t Ns(double ms)
{
    return static_cast<std::int64_t>(std::llround(ms * NsPerMs));
}

double Ms(std::optional<std::int64_t> ns)
{
    return ns ? static_cast<double>(*ns) / NsPerMs : -1;
}

class PageSaver {
public:
    explicit PageSaver(const PageOptions& options)
        : options_(options)
    {
    }

    // A new run: the settings are read again, the title card comes first
    // (unless the query says no-title). The card loads at the next wake, once
    // it is on the canvas.
    void Start(int width, int height, double ratio);
    double Wake(double nowMs);
    void Reshape(int width, int height, double ratio);
    void Hidden(bool hidden, double nowMs);
    bool Key();
    bool Button();
    bool Move(double x, double y, double nowMs);

private:
    void Size(int width, int height, double ratio);
    void StartParade(std::int64_t nowNs);
    void Present(const PixelRect& r);
    void PresentWhole() { Present({ 0, 0, width_, height_ }); }
    void PaintTitle();
    void End();

    PageOptions options_;
    std::vector<std::uint32_t> bits_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    int scale_ = 1;
    std::optional<TitleSession> title_;
    bool titleLoaded_ = false;
    std::unique_ptr<UniformRandom> random_;
    std::unique_ptr<SaverSession> session_;
    int ticksRun_ = 0;
    bool hidden_ = false;
};

std::unique_ptr<PageSaver> saver;

Surface SurfaceOf(std::vector<std::uint32_t>& bits, int width, int height)
{
    return { bits.data(), width, height, width };
}

void PageSaver::Start(int width, int height, double ratio)
{
    session_.reset();
    title_.reset();
    ticksRun_ = 0;
    ThisRun = options_.run;
    Size(width, height, ratio);
    if (!options_.run.title) {
        StartParade(Ns(emscripten_get_now()));
        return;
    }
    title_.emplace(0); // the frames as designed, to draw before it loads
    titleLoaded_ = false;
    PaintTitle();
}

void PageSaver::Size(int width, int height, double ratio)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    ratio_ = ratio > 0 ? ratio : 1;
    scale_ = IntegerScale(options_.run.scale ? *options_.run.scale : ratio_, width_, height_);
    bits_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

// The parade's frame in whole pixels of its own, as zomka-render's; the
// card's in twips at the browser's ratio, which stands for the desktop's DPI
// over 96.
SaverShape ParadeShape(int width, int height, int scale)
{
    return ShapeOn(ScaleScreen(width, height, scale));
}

TitleLayout CardLayout(int width, int height, double ratio, int scale)
{
    return TitleLayoutOn(ScaleScreen(width, height, 96 * ratio, 96 * ratio, scale));
}

double PageSaver::Wake(double nowMs)
{
    const std::int64_t now = Ns(nowMs);
    if (title_ && !titleLoaded_) {
        title_.emplace(now);
        titleLoaded_ = true;
    }
    if (title_) {
        if (title_->Tick(now))
            PaintTitle();
        if (!title_->Unloaded())
            return Ms(title_->NextDueNs());
        title_.reset();
        StartParade(now);
    }
    if (!session_)
        return -1;
    if (!options_.ticks) {
        for (const PixelRect& r : session_->Tick(now).changed)
            Present(r);
        return Ms(session_->NextDueNs());
    }
    // A still: every tick on its own beat, until the last one asked for.
    while (ticksRun_ < *options_.ticks && session_->NextDueNs() && *session_->NextDueNs() <= now) {
        const SaverSession::Ticked ticked = session_->Tick(*session_->NextDueNs());
        ticksRun_ += ticked.ticks;
        for (const PixelRect& r : ticked.changed)
            Present(r);
    }
    return ticksRun_ < *options_.ticks ? Ms(session_->NextDueNs()) : -1;
}

// Form1's load: the settings of this run, the backdrop the display shows.
void PageSaver::StartParade(std::int64_t nowNs)
{
    const SaverSettings settings = SaverSettingsOfThisRun();
    const BackdropColour& backdrop = settings.backdrop;
    const COLORREF shown = ShownColour(RGB(backdrop.red, backdrop.green, backdrop.blue));
    const SaverLook look { PictureOf(Picture::MarcherSheet).surface(), CanvasPixel(shown), settings.GhostMode(),
        settings.interval };
    random_ = std::make_unique<UniformRandom>(options_.seed.value_or(0));
    if (!options_.seed)
        random_->Randomize();
    session_ = std::make_unique<SaverSession>(
        look, *random_, ParadeShape(width_, height_, scale_), nowNs, SurfaceOf(bits_, width_, height_));
    if (hidden_)
        session_->Pause();
    PresentWhole();
}

void PageSaver::Reshape(int width, int height, double ratio)
{
    Size(width, height, ratio);
    if (title_) {
        PaintTitle();
    } else if (session_) {
        session_->Reshape(ParadeShape(width_, height_, scale_), SurfaceOf(bits_, width_, height_));
        PresentWhole();
    }
}

void PageSaver::Hidden(bool hidden, double nowMs)
{
    hidden_ = hidden;
    if (!session_)
        return;
    if (hidden)
        session_->Pause();
    else
        session_->Resume(Ns(nowMs));
}

// The title ends on a key too, as on the desktop; buttons and moves change
// nothing there.
bool PageSaver::Key()
{
    if (title_ || (session_ && session_->Key())) {
        End();
        return true;
    }
    return false;
}

bool PageSaver::Button()
{
    if (session_ && session_->Button()) {
        End();
        return true;
    }
    return false;
}

bool PageSaver::Move(double x, double y, double nowMs)
{
    if (session_ && session_->Move(x, y, Ns(nowMs))) {
        End();
        return true;
    }
    return false;
}

void PageSaver::End()
{
    title_.reset();
    session_.reset();
}

void PageSaver::PaintTitle()
{
    PaintTitleCard(SurfaceOf(bits_, width_, height_), CardLayout(width_, height_, ratio_, scale_), *title_, scale_);
    PresentWhole();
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
// sizes and places device pixels. Each input says whether it ended the saver.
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
