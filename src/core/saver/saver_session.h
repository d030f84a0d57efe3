#pragma once
// One run of the saver on one frame, whatever shows it: the parade, its tick
// clock, the input that ends it, pausing and reshaping. The front end owns
// the window and the time; it hands both in and paints what the session
// reports, and decides nothing itself. Nothing here is named as <windows.h>
// or X11 name their macros.
#include "core/runtime/random_source.h"
#include "core/runtime/scaled_screen.h"
#include "core/runtime/surface.h"
#include "parade_stage.h"
#include "saver_input.h"
#include "tick_clock.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zomka {

// The frame a session draws on.
struct SaverShape {
    int width = 0; // device pixels
    int height = 0;
    int scale = 1;      // device pixels per pixel of the parade, each way
    ParadeArea area {}; // in pixels of the parade
};

// A whole `screen`, its figures wrapping at `wrapWidth` pixels of the parade
// (the screen's own width when none is given).
SaverShape ShapeOn(const ScaledScreen& screen, std::optional<double> wrapWidth = std::nullopt);

// What a session runs with, from the settings.
struct SaverLook {
    Surface sheet;          // the marcher sheet at its own size, borrowed
    std::uint32_t backdrop; // a surface pixel
    bool ghostMode;
    int intervalMs; // 1 or more
};

class SaverSession {
public:
    // Places the figures and starts the clock at `nowNs`. With a `frame` of
    // the shape's size (borrowed) the session paints into it: the whole of it
    // now, and what changed at every tick.
    SaverSession(const SaverLook& look, RandomSource& random, const SaverShape& shape, std::int64_t nowNs,
        std::optional<Surface> frame = std::nullopt);
    SaverSession(const SaverSession&) = delete;
    SaverSession& operator=(const SaverSession&) = delete;

    struct Ticked {
        int ticks = 0;                      // how many ran
        std::span<const PixelRect> changed; // device pixels; valid until the next call
    };

    // Runs the ticks fallen due by `nowNs`, none while paused, and says where
    // the frame changed: painted already into the frame, or to be painted
    // through Paint.
    Ticked Tick(std::int64_t nowNs);

    // When the next tick falls due; nothing while paused.
    std::optional<std::int64_t> NextDueNs() const;

    // Nothing of the saver shows: no ticks until Resume, which starts the
    // clock afresh at `nowNs`, making up none of the ticks missed.
    void Pause() { paused_ = true; }
    void Resume(std::int64_t nowNs);
    bool paused() const { return paused_; }

    // A new size, and perhaps a new scale: the figures march on from where
    // they are, wrapping where the new area says. A session that paints into
    // a frame needs the new one, of the new size, and paints the whole of it
    // now. The next tick reports the whole frame as changed.
    void Reshape(const SaverShape& shape, std::optional<Surface> frame = std::nullopt);

    // Every figure starts again, as at the start.
    void Restart() { stage_.Restart(); }

    // Input; each says whether it ends the saver. A move is in device pixels
    // of the frame at `nowNs`, measured in pixels of the parade over a tenth
    // of a second.
    bool Key() { return input_.Form_KeyDown(); }
    bool Button() { return input_.Form_MouseDown(); }
    bool Move(double x, double y, std::int64_t nowNs);

    // The current frame's pixels in `rect` onto `target`, whose top-left pixel
    // stands for the frame's pixel (rect.x, rect.y).
    void Paint(const Surface& target, const PixelRect& rect) const { stage_.Paint(target, rect); }

    // The next tick reports, and paints, the whole frame (what a window that
    // repaints everything would do; the benchmarks weigh it).
    void ForgetDrawn() { stage_.ForgetDrawn(); }

    int interval() const { return intervalMs_; }
    Figures& figures() { return stage_.figures(); }

private:
    void PaintWhole();

    int intervalMs_;
    SaverShape shape_;
    std::optional<Surface> frame_;
    ParadeStage stage_;
    TickClock clock_;
    bool paused_ = false;
    SaverInput input_;
    std::vector<PixelRect> changed_; // the ticks of one call, reserved for the most that run at once
};

} // namespace zomka
