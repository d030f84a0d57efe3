#pragma once
// The parade: where every figure stands, which pose it shows, and how one tick
// moves and draws them all. No window here, so a test can run it for hundreds
// of ticks on a plain surface with a scripted random source.
#include "core/runtime/random_source.h"
#include "sprite_canvas.h"

#include <array>
#include <cstdint>

namespace zomka {

inline constexpr int WalkerCount = 13;
inline constexpr int TrioCount = 3;
inline constexpr int GhostCount = 13;

// Positions are top-left corners in pixels, held as reals (the acrobat's and
// the runner's start with fractions); they become whole only when drawn.
struct Figures {
    double AcrobatX = 0;
    double AcrobatY = 0;
    std::int16_t AcrobatFrame = 0; // 0 or 1
    std::array<double, WalkerCount> WalkerX {};
    std::array<double, WalkerCount> WalkerY {};
    std::int16_t WalkStep = 0; // 0..15, one counter for all walkers
    std::array<std::int16_t, 16> WalkCycle {};
    std::int16_t WalkFrame = 0; // pose of the walker being drawn
    std::array<double, TrioCount> TrioX {};
    std::array<double, TrioCount> TrioY {};
    double RunnerX = 0;
    double RunnerY = 0;
    std::int16_t RunnerFrame = 0; // 0 or 1
    std::array<double, GhostCount> GhostX {};
    std::array<double, GhostCount> GhostY {};
};

// Where a parade marches, in pixels.
struct ParadeArea {
    double W;  // where figures wrap: the screen's width
    double W0; // the form's width, which the start positions are drawn across
    double H;  // the form's height, which new heights are drawn from
};

class Parade {
public:
    // Starts a parade: the start positions, then the walking cycle. In ghost
    // mode the ghost parade takes the place of the acrobat and the walkers.
    Parade(SpriteCanvas& canvas, RandomSource& random, ParadeArea area, bool ghostMode);

    // Every figure starts again, as when the parade started.
    void Restart();

    // A new size: figures wrap at the new width and come back within the new
    // height, marching on from where they are.
    void Reshape(ParadeArea area);

    // One frame: clear, the acrobat and the walkers (or the ghost parade), then
    // the trio and the runner on top.
    void Timer1_Timer();
    void DrawParade();
    void DrawGhostParade();

    bool ghostMode() const { return ghostMode_; }

    Figures figures;

private:
    void PlaceFigures();
    void FillWalkCycle();
    void Wrap(double& x, double& y);

    SpriteCanvas& canvas_;
    RandomSource& random_;
    ParadeArea area_;
    bool ghostMode_;
};

} // namespace zomka
