/*
 * Moves and draws the marching figures, one frame per timer tick. A tick clears the canvas, runs
 * either the ordinary or the ghost parade, then adds the trio and the runner, so later figures are
 * drawn after earlier ones. Each figure is moved, wrapped and only then drawn. Positions, poses
 * and the walk counter persist in the figures between ticks.
 */
#include "parade.h"

namespace zomka {
namespace {

constexpr PoseCell MarcherWithGhost { 0, 3 }; // the trio and the ghost parade

constexpr PoseCell WalkingPose(int frame)
{
    return { 0, frame };
}
constexpr PoseCell AcrobatPose(int frame)
{
    return { 1, frame };
}
constexpr PoseCell RunnerPose(int frame)
{
    return { 1, 2 + frame };
}

// The fullest frame must fit the canvas: acrobat, 13 walkers, trio and runner make 18 sprites, the
// ghost parade 17.
static_assert(1 + WalkerCount + TrioCount + 1 <= SpriteCanvas::MaxSprites);
static_assert(GhostCount + TrioCount + 1 <= SpriteCanvas::MaxSprites);

// A two-pose toggle: 0, 1, 0, 1, ...
void Toggle(std::int16_t& frame)
{
    frame += 1;
    if (frame > 1)
        frame = 0;
}

} // namespace

Parade::Parade(SpriteCanvas& canvas, RandomSource& random, ParadeArea area, bool ghostMode)
    : canvas_(canvas)
    , random_(random)
    , area_(area)
    , ghostMode_(ghostMode)
{
    PlaceFigures();
    FillWalkCycle();
}

void Parade::Restart()
{
    // This also zeroes the walk cycle, so it has to be filled again below.
    figures = Figures {};
    PlaceFigures();
    FillWalkCycle();
}

void Parade::Reshape(ParadeArea area)
{
    area_ = area;
}

void Parade::PlaceFigures()
{
    Figures& f = figures;
    const double W0 = area_.W0;
    const double H = area_.H;
    // The order of draws is fixed, x before y for each figure, and the ghosts draw theirs in
    // either mode, so a scripted random source yields the same start positions in both.
    for (int k = 0; k < TrioCount; ++k) {
        f.TrioX[k] = RandomInt(random_, W0);
        f.TrioY[k] = RandomInt(random_, H);
    }
    for (int i = 0; i < WalkerCount; ++i) {
        f.WalkerX[i] = RandomInt(random_, W0);
        f.WalkerY[i] = RandomInt(random_, H);
    }
    for (int i = 0; i < GhostCount; ++i) {
        f.GhostX[i] = RandomInt(random_, W0);
        f.GhostY[i] = RandomInt(random_, H);
    }
    f.AcrobatY = H / 2 + 10;
    f.AcrobatX = W0 / 4;
    f.RunnerY = H / 2;
    f.RunnerX = W0 / 3;
}

void Parade::FillWalkCycle()
{
    constexpr std::int16_t Steps[] = { 0, 1, 2, 1 };
    for (std::size_t n = 0; n < figures.WalkCycle.size(); ++n)
        figures.WalkCycle[n] = Steps[n % 4];
}

void Parade::Timer1_Timer()
{
    Figures& f = figures;
    canvas_.Clear();
    if (!ghostMode_)
        DrawParade();
    else
        DrawGhostParade();

    for (int k = 0; k < TrioCount; ++k) {
        // The first of the trio advances 2 to 4 pixels a tick, the others 4 to 12; all drift up or
        // down by at most 2.
        f.TrioX[k] += k == 0 ? RandomInt(random_, 3) + 2 : RandomInt(random_, 9) + 4;
        f.TrioY[k] += RandomInt(random_, 5) - 2;
        Wrap(f.TrioX[k], f.TrioY[k]);
        canvas_.Draw(f.TrioX[k], f.TrioY[k], MarcherWithGhost);
    }

    f.RunnerX += 15;
    Wrap(f.RunnerX, f.RunnerY);
    Toggle(f.RunnerFrame);
    canvas_.Draw(f.RunnerX, f.RunnerY, RunnerPose(f.RunnerFrame));
}

void Parade::DrawParade()
{
    Figures& f = figures;
    f.AcrobatX += 1;
    Wrap(f.AcrobatX, f.AcrobatY);
    Toggle(f.AcrobatFrame);
    canvas_.Draw(f.AcrobatX, f.AcrobatY, AcrobatPose(f.AcrobatFrame));

    for (int i = 0; i < WalkerCount; ++i) {
        f.WalkerX[i] += i >= 6 ? 5 : 2;
        Wrap(f.WalkerX[i], f.WalkerY[i]);
        // The counter steps once per walker, not per tick, so neighbours are a step apart in the
        // cycle. With 13 walkers and 16 steps, each walker's own step falls back by 3 from tick to
        // tick.
        f.WalkStep += 1;
        if (f.WalkStep > 15)
            f.WalkStep = 0;
        f.WalkFrame = f.WalkCycle[f.WalkStep];
        canvas_.Draw(f.WalkerX[i], f.WalkerY[i], WalkingPose(f.WalkFrame));
    }
}

void Parade::DrawGhostParade()
{
    Figures& f = figures;
    for (int i = 0; i < GhostCount; ++i) {
        f.GhostX[i] += i >= 6 ? RandomInt(random_, 9) + 2 : RandomInt(random_, 3) + 1;
        f.GhostY[i] += RandomInt(random_, 5) - 2;
        Wrap(f.GhostX[i], f.GhostY[i]);
        canvas_.Draw(f.GhostX[i], f.GhostY[i], MarcherWithGhost);
    }
}

// Every figure leaves across the right edge and comes back whole at the left,
// at a new random height. Heights are never bounded otherwise.
void Parade::Wrap(double& x, double& y)
{
    if (x >= area_.W) {
        x = 0;
        y = RandomInt(random_, area_.H);
    }
}

} // namespace zomka
