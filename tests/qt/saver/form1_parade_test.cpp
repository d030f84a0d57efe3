// The saver window runs the parade: each tick leaves in the window's image
// what the parade alone draws with the same random numbers, and its own timer
// brings the ticks.
#include "qt/resources/pictures.h"
#include "qt/saver/form1.h"
#include "qt/saver/image_surface.h"
#include "core/saver/saver_session.h"
#include "settings_file.h"
#include "core/startup/shared_values.h"
#include "test_clock.h"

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
    Shared = SharedValues {};
    Shared.RedValue = 200;
    Shared.GreenValue = 200;
    Shared.BlueValue = 250;
    Shared.ScreenWidthPixels = 640;
    UniformRandom formRandom(11), referenceRandom(11);
    Form1 form(
        formRandom, [] {}, PrimaryPlace(), test::TestNow);
    ASSERT_EQ(Shared.GhostMode, GetParam().ghostMode);

    QImage sheet = PictureImage(Picture::MarcherSheet);
    QImage expected(640, 480, QImage::Format_RGB32);
    const std::uint32_t backdrop = ToPixel(form.BackColor());
    SaverSession reference({ SurfaceOf(sheet), backdrop, GetParam().ghostMode, form.interval() }, referenceRandom,
        { 640, 480, 1, { 640, 640, 480 } }, test::testNowNs, SurfaceOf(expected));

    for (int tick = 1; tick <= 60; ++tick) {
        test::AdvanceClock(form.interval());
        form.Timer1_Timer();
        ASSERT_EQ(reference.Tick(test::testNowNs).ticks, 1);
        ASSERT_TRUE(form.grab().toImage().convertToFormat(QImage::Format_RGB32) == expected) << "tick " << tick;
    }
    int figurePixels = 0; // both drawing nothing would be equal too
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            figurePixels += expected.pixel(x, y) != backdrop;
    EXPECT_GT(figurePixels, 17 * 500);
}

// Through the real timer, its due ticks and the repaint: nothing calls the
// tick here but the form itself.
TEST(Form1Timer, TicksTheParadeOntoTheScreen)
{
    test::ResetScratch();
    test::WriteSettingsFile({ { "HSCROLL", "20" } });
    Shared = SharedValues {};
    Shared.ScreenWidthPixels = 640;
    UniformRandom random(3);
    Form1 form(
        random, [] {}, PrimaryPlace());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage start = form.grab().toImage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.grab().toImage() != start; }, 5000)) << "the window never changed";
}

INSTANTIATE_TEST_SUITE_P(BothModes, Form1Parade,
    ::testing::Values(Mode { "Normal", "-1", false }, Mode { "Ghost", "0", true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zomka
