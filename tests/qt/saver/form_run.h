#pragma once
// A run on one Form1 over a place the test chooses, by the test's clock, with
// no title: what the form shows and hands the run, apart from the rest of the
// front end.
#include "core/startup/run_options.h"
#include "qt/resources/pictures.h"
#include "qt/saver/form1_window.h"
#include "qt/saver/image_surface.h"
#include "test_clock.h"

#include <memory>

namespace zomka::test {

struct FormRun final : RunDisplay {
    explicit FormRun(const FormPlace& place, std::uint64_t seed = 11)
        : place(place)
        , random(seed)
    {
        ThisRun.title = false;
        run.Start(place.frame.screen);
        run.Wake(TestNow());
        ThisRun = RunOptions {};
    }

    // The next tick, an interval on.
    void Tick()
    {
        AdvanceClock(run.interval());
        run.Wake(TestNow());
    }

    std::vector<ParadeOutput> OpenParade(COLORREF backdrop) override
    {
        form = std::make_unique<Form1>(run, 0, place, backdrop, TestNow);
        return { form->Output() };
    }
    void ShowParade(OutputId, std::span<const PixelRect> changed) override { form->Show(changed); }
    void ShowTitle(const Surface&, const TitleLayout&) override { }
    void CloseTitle() override { }
    void WakeAt(std::optional<std::int64_t>) override { }
    int ShowCursor(bool show) override { return cursor += show ? 1 : -1; }
    void End() override { ++ends; }

    FormPlace place;
    UniformRandom random;
    QImage sheet = PictureImage(Picture::MarcherSheet).convertToFormat(QImage::Format_RGB32);
    RunPictures pictures { SurfaceOf(sheet), {} };
    SaverRun run { *this, pictures, random };
    std::unique_ptr<Form1> form;
    int ends = 0;
    int cursor = 0;
};

} // namespace zomka::test
