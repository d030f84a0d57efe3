#pragma once
// One run of the saver as Main sequences it, the same for every front end:
// ScreenWidthPixels and the backdrop's colours taken, the pointer hidden, the
// title card until it unloads itself (a key ends the run there, the mouse does
// nothing), then Form1 on every output, its ghost mode and tick read as it
// loads, until input ends the run through EndSaver. The front end hands in the
// time, its outputs and the events, and shows what the run reports; it
// decides nothing itself.
#include "core/resources/design.h"
#include "core/runtime/colour_value.h"
#include "core/runtime/random_source.h"
#include "core/runtime/scaled_screen.h"
#include "core/runtime/surface.h"
#include "core/saver/saver_session.h"
#include "core/saver/tick_counter_file.h"
#include "core/startup/shared_values.h"
#include "core/title/title_card.h"
#include "core/title/title_session.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zomka {

// The pictures a run draws from, at their own sizes, borrowed for the run.
struct RunPictures {
    Surface marcherSheet; // SnowData's
    TitlePictures title;
};

// The designs' pictures for a run: Form1's SnowData, title2's picture and its
// Image1 frames, each as the front end holds it.
RunPictures DesignPictures(const std::function<Surface(Picture)>& surfaceOf);

// A front end's name for one of its outputs: a monitor, a host's window, a page.
using OutputId = int;

// An output the parade covers, as the front end opened it.
struct ParadeOutput {
    OutputId id = 0;
    ScaledScreen screen;
    std::uint32_t backdrop = 0;   // the backdrop as this output's display shows it, a surface pixel
    std::optional<Surface> frame; // the run paints into it; none: the front end paints through Paint
    bool shown = true;            // seen now; one that is not stands still until Resume
};

// What a front end does for a run.
class RunDisplay {
public:
    virtual ~RunDisplay() = default;

    // The title card's pixels, at the card's own size and the run's scale,
    // to stand at `layout.window` of the primary output; again each time its
    // frames change.
    virtual void ShowTitle(const Surface& card, const TitleLayout& layout) = 0;

    // Form1 loads on every output: each window made, topmost over its output
    // and cleared to the colour its display shows nearest to `backdrop`; the
    // primary output first. The title card stays until CloseTitle, so the
    // parade covers it before it goes.
    virtual std::vector<ParadeOutput> OpenParade(COLORREF backdrop) = 0;
    virtual void CloseTitle() = 0;

    // Where an output's frame changed, in its device pixels: painted already
    // into its frame, or to be painted through SaverRun::Paint.
    virtual void ShowParade(OutputId output, std::span<const PixelRect> changed) = 0;

    // The run's next due time changed: wake it then (nothing: all stands still).
    virtual void WakeAt(std::optional<std::int64_t> dueNs) = 0;

    // ShowCursor's contract: moves the pointer's display count by one and
    // returns it; the pointer shows while the count is 0 or more.
    virtual int ShowCursor(bool show) = 0;

    // EndSaver's last step: everything of the run goes (on the desktop, the process).
    virtual void End() = 0;
};

class SaverRun {
public:
    enum class Stage { NotStarted, Title, Parade, Ended };

    SaverRun(RunDisplay& display, const RunPictures& pictures, RandomSource& random);
    SaverRun(const SaverRun&) = delete;
    SaverRun& operator=(const SaverRun&) = delete;

    // Main's saver mode from the width on, on the screen the title stands
    // on (or the host's window): the card shown with its first frame. It
    // loads, and its timer starts, at the first Wake, once it is on the
    // screen; with this run's options asking for no title, the parade comes
    // then instead.
    void Start(const ScaledScreen& screen);

    // Runs what fell due by `nowNs`: the title's ticks, or each output's.
    void Wake(std::int64_t nowNs);
    // When something next falls due (at once, 0, until the first Wake);
    // nothing when all stands still.
    std::optional<std::int64_t> NextDueNs() const;

    // Input, by the rule of the stage: during the title only a key ends the
    // run; during the parade the output's session decides. A move is in
    // device pixels of the output at `nowNs`.
    void Key();
    void Button(OutputId output);
    void Move(OutputId output, double x, double y, std::int64_t nowNs);

    // EndSaver: the pointer shown again, then the display's End.
    void EndSaver();

    // The primary output moved to another size or screen during the title:
    // the card stands in the middle of it at its scale.
    void ReshapeTitle(const ScaledScreen& primary);

    // Outputs while the parade runs. A reshaped output's figures march on
    // from where they are; a frame, where the output has one, of the new size.
    void AddOutput(const ParadeOutput& output, std::int64_t nowNs);
    void RemoveOutput(OutputId output);
    void Reshape(OutputId output, const ScaledScreen& screen, std::optional<Surface> frame = std::nullopt);
    // A paused output stands still; resumed, it goes on from where it was,
    // making up none of the ticks it missed.
    void Pause(OutputId output);
    void Resume(OutputId output, std::int64_t nowNs);
    // Every figure on every output starts again (xsecurelock asks for that).
    void Restart();

    // The output's current frame in `rect` onto `target`, whose top-left
    // pixel stands for the frame's pixel (rect.x, rect.y).
    void Paint(OutputId output, const Surface& target, const PixelRect& rect) const;

    Stage stage() const { return stage_; }
    // The values Main and Form1's load took for this run.
    const SharedValues& values() const { return values_; }
    int interval() const { return interval_; }
    const TitleSession* title() const { return title_ ? &*title_ : nullptr; }
    // The primary output's session, once the parade runs (for a still's ticks and the tests).
    SaverSession* primarySession();

private:
    struct Output {
        bool primary = false;
        std::unique_ptr<SaverSession> session;
    };

    void ShowCard();
    void StartParade(std::int64_t nowNs);
    SaverShape ShapeOf(const ScaledScreen& screen, bool primary) const;
    void Open(const ParadeOutput& output, bool primary, std::int64_t nowNs);
    SaverSession* SessionOf(OutputId output);
    void Due() { display_.WakeAt(NextDueNs()); }

    RunDisplay& display_;
    RunPictures pictures_;
    RandomSource& random_;
    Stage stage_ = Stage::NotStarted;
    bool loaded_ = false; // the first Wake has come
    SharedValues values_;
    int interval_ = 0;
    std::optional<TitleSession> title_;
    std::optional<TitleCard> card_;
    std::map<OutputId, Output> outputs_;
    TickCounterFile tickCounter_; // the primary output's
};

} // namespace zomka
