/*
 * Sequences a run through its stages: title, parade, end. The front end calls Start and then Wake
 * at the times Due reports through WakeAt; the first Wake loads the title, or opens the parade
 * when there is none, and later ones tick the title or the outputs' sessions. Input during the
 * parade goes to a session, whose answer can lead to EndSaver. The sessions live in a map by
 * output id, and a change of outputs ends in Due, so that the wake time follows.
 */
#include "saver_run.h"

#include "core/resources/form1_design.h"
#include "core/resources/title2_design.h"
#include "core/startup/cursor_loops.h"
#include "core/startup/run_options.h"

#include <algorithm>

namespace zomka {

RunPictures DesignPictures(const std::function<Surface(Picture)>& surfaceOf)
{
    RunPictures pictures { surfaceOf(FindControl(Form1Controls, "SnowData")->picture), { surfaceOf(Title2Form.picture), {} } };
    for (int k = 0; k < TitleFrameCount; ++k)
        pictures.title.frames[k] = surfaceOf(FindControl(Title2Controls, "Image1", k)->picture);
    return pictures;
}

SaverRun::SaverRun(RunDisplay& display, const RunPictures& pictures, RandomSource& random)
    : display_(display)
    , pictures_(pictures)
    , random_(random)
{
}

void SaverRun::Start(const ScaledScreen& screen)
{
    values_.ScreenWidthPixels = screen.metrics.Width / screen.metrics.TwipsPerPixelX;
    const BackdropColour backdrop = BackdropOfThisRun();
    values_.RedValue = backdrop.red;
    values_.GreenValue = backdrop.green;
    values_.BlueValue = backdrop.blue;
    HideCursorLoop([this](bool show) { return display_.ShowCursor(show); });
    // The stage is Title even when no card is wanted, so that the first Wake finds the run here
    // and opens the parade.
    stage_ = Stage::Title;
    if (ThisRun.title) {
        title_.emplace(0); // the frames as designed, until it loads
        card_.emplace(pictures_.title, TitleLayoutOn(screen), screen.scale);
        ShowCard();
    }
    Due();
}

void SaverRun::ShowCard()
{
    card_->Paint(*title_);
    display_.ShowTitle(card_->pixels(), card_->layout());
}

void SaverRun::ReshapeTitle(const ScaledScreen& screen)
{
    if (stage_ != Stage::Title)
        return;
    card_.emplace(pictures_.title, TitleLayoutOn(screen), screen.scale);
    ShowCard();
}

// Form1's load: the windows over every output in the backdrop, then the mode
// and the tick, then the figures' start positions; reading draws no random
// number, so every figure starts where it would have. The parade covers the
// title before the title goes.
void SaverRun::StartParade(std::int64_t nowNs)
{
    const std::vector<ParadeOutput> outputs
        = display_.OpenParade(ColourValue(values_.RedValue, values_.GreenValue, values_.BlueValue));
    // Ghost mode and tick are settled before any output opens, as Open copies both into each
    // session's look. A flag of 0 means ghost mode on.
    values_.ObakeFlag = ObakeFlagOfThisRun();
    values_.GhostMode = values_.ObakeFlag == 0;
    interval_ = TickOfThisRun();
    stage_ = Stage::Parade;
    // The first output in the list is taken as the primary, which is why OpenParade has to return
    // it first.
    for (std::size_t i = 0; i < outputs.size(); ++i)
        Open(outputs[i], i == 0, nowNs);
    if (title_) {
        title_.reset();
        card_.reset();
        display_.CloseTitle();
    }
}

// Every output wraps at its own width; the primary's is ScreenWidthPixels,
// measured again on the screen Form1 covers.
SaverShape SaverRun::ShapeOf(const ScaledScreen& screen, bool primary) const
{
    return primary ? ShapeOn(screen, values_.ScreenWidthPixels) : ShapeOn(screen);
}

void SaverRun::Open(const ParadeOutput& output, bool primary, std::int64_t nowNs)
{
    // Set before ShapeOf below, which reads it for the primary's wrapping width.
    if (primary)
        values_.ScreenWidthPixels = output.screen.metrics.WidthPixels();
    const SaverLook look { pictures_.marcherSheet, output.backdrop, values_.GhostMode, interval_ };
    Output& opened = outputs_[output.id];
    opened.primary = primary;
    opened.session
        = std::make_unique<SaverSession>(look, random_, ShapeOf(output.screen, primary), nowNs, output.frame);
    // An output not seen yet gets its full session but stands still; Resume sets it going.
    if (!output.shown)
        opened.session->Pause();
    const PixelRect whole { 0, 0, output.screen.width, output.screen.height };
    display_.ShowParade(output.id, std::span(&whole, 1));
}

void SaverRun::Wake(std::int64_t nowNs)
{
    // Past this branch a Title stage means that title_ holds a session: without a title the run
    // has moved on to Parade here. The tick below and NextDueNs dereference it on that ground.
    if (stage_ == Stage::Title && !loaded_) {
        loaded_ = true;
        if (title_)
            title_.emplace(nowNs);
        else
            StartParade(nowNs);
    } else if (stage_ == Stage::Title) {
        if (title_->Tick(nowNs)) {
            // StartParade destroys title_, so nothing may use it after that call.
            if (title_->Unloaded())
                StartParade(nowNs);
            else
                ShowCard();
        }
    } else if (stage_ == Stage::Parade) {
        for (auto& [id, output] : outputs_) {
            const SaverSession::Ticked ticked = output.session->Tick(nowNs);
            // Ticks count for the primary alone, so three outputs do not triple the count.
            if (output.primary)
                tickCounter_.Count(ticked.ticks, nowNs);
            if (!ticked.changed.empty())
                display_.ShowParade(id, ticked.changed);
        }
    }
    if (stage_ != Stage::Ended)
        Due();
}

std::optional<std::int64_t> SaverRun::NextDueNs() const
{
    if (stage_ == Stage::Title)
        return loaded_ ? title_->NextDueNs() : 0;
    std::optional<std::int64_t> next;
    if (stage_ != Stage::Parade)
        return next;
    for (const auto& [id, output] : outputs_) {
        // The earliest wins: sessions due at 40 and 25 give 25, and one with nothing due is left
        // out.
        if (const std::optional<std::int64_t> due = output.session->NextDueNs())
            next = next ? std::min(*next, *due) : *due;
    }
    return next;
}

// Null outside the parade and for an id not in the map, so that a mouse event during the title, or
// an event for an output already removed, does nothing.
SaverSession* SaverRun::SessionOf(OutputId output)
{
    const auto found = outputs_.find(output);
    return stage_ == Stage::Parade && found != outputs_.end() ? found->second.session.get() : nullptr;
}

SaverSession* SaverRun::primarySession()
{
    for (auto& [id, output] : outputs_) {
        if (output.primary)
            return output.session.get();
    }
    return nullptr;
}

// A key ends the title as it ends the parade; the mouse ends only the parade.
void SaverRun::Key()
{
    if (stage_ == Stage::Title) {
        EndSaver();
        return;
    }
    if (stage_ != Stage::Parade)
        return;
    // Every output's session has the same rule for a key; the primary's speaks.
    if (SaverSession* session = primarySession(); session && session->Key())
        EndSaver();
}

void SaverRun::Button(OutputId output)
{
    if (SaverSession* session = SessionOf(output); session && session->Button())
        EndSaver();
}

void SaverRun::Move(OutputId output, double x, double y, std::int64_t nowNs)
{
    if (SaverSession* session = SessionOf(output); session && session->Move(x, y, nowNs))
        EndSaver();
}

void SaverRun::EndSaver()
{
    if (stage_ == Stage::Ended)
        return;
    // Set before the display is called, so a second EndSaver, even one from inside these calls,
    // returns at once. End comes last because the run may be gone after it.
    stage_ = Stage::Ended;
    ShowCursorLoop([this](bool show) { return display_.ShowCursor(show); });
    display_.End();
}

// An id already open is left as it is. An output that joins is not the primary, so
// ScreenWidthPixels keeps its value.
void SaverRun::AddOutput(const ParadeOutput& output, std::int64_t nowNs)
{
    if (stage_ == Stage::Parade && !outputs_.contains(output.id)) {
        Open(output, false, nowNs);
        Due();
    }
}

// The removed session may have been the next one due, so the wake time is worked out again.
void SaverRun::RemoveOutput(OutputId output)
{
    if (outputs_.erase(output) && stage_ == Stage::Parade)
        Due();
}

void SaverRun::Reshape(OutputId id, const ScaledScreen& screen, std::optional<Surface> frame)
{
    const auto found = outputs_.find(id);
    if (stage_ != Stage::Parade || found == outputs_.end())
        return;
    Output& output = found->second;
    if (output.primary)
        values_.ScreenWidthPixels = screen.metrics.WidthPixels();
    output.session->Reshape(ShapeOf(screen, output.primary), frame);
    const PixelRect whole { 0, 0, screen.width, screen.height };
    display_.ShowParade(id, std::span(&whole, 1));
    Due();
}

void SaverRun::Pause(OutputId output)
{
    if (SaverSession* session = SessionOf(output); session && !session->paused()) {
        session->Pause();
        Due();
    }
}

void SaverRun::Resume(OutputId output, std::int64_t nowNs)
{
    if (SaverSession* session = SessionOf(output); session && session->paused()) {
        session->Resume(nowNs);
        Due();
    }
}

void SaverRun::Restart()
{
    for (auto& [id, output] : outputs_)
        output.session->Restart();
}

// The stage is not checked: Open stores the session before it calls ShowParade, so a front end may
// paint from inside that call. An unknown output leaves `target` untouched.
void SaverRun::Paint(OutputId output, const Surface& target, const PixelRect& rect) const
{
    const auto found = outputs_.find(output);
    if (found != outputs_.end())
        found->second.session->Paint(target, rect);
}

} // namespace zomka
