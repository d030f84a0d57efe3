// The saver window shows the parade: each tick leaves in the window's image
// what the parade alone draws with the same random numbers; and on Qt's own
// timer the run's ticks reach the screen.
#include "form_run.h"

#include "core/saver/saver_session.h"
#include "qt/startup/run_display.h"
#include "settings_file.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zomka {
namespace {

struct Mode {
    const char* name;
    const char* obakeFlg;
    bool ghostMode;
};

class Form1Parade : public ::testing::TestWithParam<Mode> { };

TEST_P(Form1Parade, DrawsWhatTheParadeDrawsOnEveryTick)
{
    test::ResetScratch();
    test::WriteSettingsFile({ { "ObakeFlg", GetParam().obakeFlg } });
    test::FormRun shown(PrimaryPlace(), 11);
    ASSERT_EQ(shown.run.values().GhostMode, GetParam().ghostMode);

    UniformRandom referenceRandom(11);
    QImage expected(640, 480, QImage::Format_RGB32);
    const std::uint32_t backdrop = ToPixel(shown.form->BackColor());
    SaverSession reference({ SurfaceOf(shown.sheet), backdrop, GetParam().ghostMode, shown.run.interval() },
        referenceRandom, { 640, 480, 1, { 640, 640, 480 } }, test::testNowNs, SurfaceOf(expected));

    for (int tick = 1; tick <= 60; ++tick) {
        shown.Tick();
        ASSERT_EQ(reference.Tick(test::testNowNs).ticks, 1);
        ASSERT_TRUE(shown.form->grab().toImage().convertToFormat(QImage::Format_RGB32) == expected) << "tick " << tick;
    }
    int figurePixels = 0; // both drawing nothing would be equal too
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            figurePixels += expected.pixel(x, y) != backdrop;
    EXPECT_GT(figurePixels, 17 * 500);
}

// Through the front end's own timer, its due ticks and the repaint: nothing
// wakes the run here but Qt.
TEST(Form1Timer, TicksTheParadeOntoTheScreen)
{
    test::ResetScratch();
    test::WriteSettingsFile({ { "HSCROLL", "20" } });
    ThisRun.title = false;
    int ends = 0;
    QtRun display(nullptr, [&ends] { ++ends; });
    display.Start();
    ThisRun = RunOptions {};
    ASSERT_TRUE(QTest::qWaitFor([&] { return display.form(0) != nullptr; }, 2000)) << "no parade";
    Form1& form = *display.form(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage start = form.grab().toImage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.grab().toImage() != start; }, 5000)) << "the window never changed";
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Form1Parade,
    ::testing::Values(Mode { "Normal", "-1", false }, Mode { "Ghost", "0", true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zomka
