// One parade tick (move, then paint what changed) on screens of three sizes,
// and at scale 2 on a 4K screen, beside the same tick repainting everything.
#include "qt/resources/pictures.h"
#include "qt/saver/image_surface.h"
#include "core/saver/saver_session.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace zomka {
namespace {

constexpr std::uint32_t Backdrop = 0xFFC8C8FA;
constexpr int IntervalMs = 150;

void Tick(benchmark::State& state, bool wholeClear)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool ghostMode = state.range(2) != 0;
    const int scale = static_cast<int>(state.range(3));
    QImage sheet = PictureImage(Picture::MarcherSheet);
    QImage image(width, height, QImage::Format_RGB32);
    UniformRandom random(1);
    // What the window does: a tick, then a paint of what it changed, here
    // into an image as the Windows saver paints into its frame.
    SaverSession session({ SurfaceOf(sheet), Backdrop, ghostMode, IntervalMs }, random,
        ShapeOn(ScaleScreen(width, height, scale)), 0, SurfaceOf(image));

    std::int64_t nowNs = 0;
    for (auto _ : state) {
        if (wholeClear)
            session.ForgetDrawn();
        nowNs += IntervalMs * 1'000'000;
        benchmark::DoNotOptimize(session.Tick(nowNs).changed.size());
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(ghostMode ? "ghost" : "normal");
}

void Screens(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({ "width", "height", "ghost", "scale" })->Unit(benchmark::kMicrosecond);
    for (int ghost : { 0, 1 }) {
        for (auto [width, height] : { std::pair { 640, 480 }, { 1920, 1080 }, { 3840, 2160 } })
            bench->Args({ width, height, ghost, 1 });
        bench->Args({ 3840, 2160, ghost, 2 }); // beside 1920x1080 at scale 1: four times the pixels per figure
    }
}

void BM_Tick(benchmark::State& state)
{
    Tick(state, false);
}
void BM_TickWholeClear(benchmark::State& state)
{
    Tick(state, true);
}

BENCHMARK(BM_Tick)->Apply(Screens);
BENCHMARK(BM_TickWholeClear)->Apply(Screens);

} // namespace
} // namespace zomka
