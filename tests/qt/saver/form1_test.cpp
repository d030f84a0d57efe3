// Form1 on Qt: it covers its place in the backdrop its display shows, shows
// the run's frame, and hands the run its input in device pixels.
#include "form_run.h"

#include "qt/runtime/get_nearest_color.h"
#include "settings_file.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zomka {
namespace {

class Form1Test : public testing::Test {
protected:
    void SetUp() override { test::ResetScratch(); }
};

TEST_F(Form1Test, CoversTheScreenInTheBackdropAndShowsTheRunsFrame)
{
    test::WriteSettingsFile({ { "uRed", "10" }, { "uGreen", "120" }, { "uBlue", "230" } });
    test::FormRun shown(PrimaryPlace());
    Form1& form = *shown.form;
    EXPECT_EQ(form.geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_EQ(form.BackColor(), GetNearestColor(&form, RGB(10, 120, 230)));
    EXPECT_TRUE(form.isVisible()) << "up with the run's first frame";

    for (int tick = 0; tick < 3; ++tick) {
        QImage expected(640, 480, QImage::Format_RGB32);
        shown.run.Paint(0, SurfaceOf(expected), { 0, 0, 640, 480 });
        EXPECT_EQ(form.grab().toImage().convertToFormat(QImage::Format_RGB32), expected) << "tick " << tick;
        shown.Tick();
    }
}

// A child of a host's window asks no window manager to keep it on top or
// full-screen: on X each such wish is a message to whoever watches the root.
TEST_F(Form1Test, InAHostsWindowTheFormWantsNoWindowState)
{
    test::FormRun hosted(HostPlace(QSize(320, 240)));
    EXPECT_FALSE(hosted.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(hosted.form->windowState(), Qt::WindowNoState);
    EXPECT_EQ(hosted.form->geometry(), QRect(0, 0, 320, 240));
}

// The rule itself is SaverInput's; here, that the form hands the run the
// moves in device pixels, with their times, at its scale and ratio.
TEST_F(Form1Test, HandsTheRunItsMovesInDevicePixels)
{
    struct Move {
        double x, y;
        std::int64_t ms;
    };
    struct Case {
        const char* what;
        int scale;
        int ratio; // device pixels per unit of the window's coordinates
        std::vector<Move> moves;
        std::size_t endsAtMove; // 0: never
    };
    const Case cases[] = {
        { "the first move only records", 1, 1, { { 300, 300, 0 } }, 0 },
        { "jitter", 1, 1, { { 300, 300, 0 }, { 301, 299, 1 }, { 299, 301, 2 }, { 301, 301, 3 } }, 0 },
        { "a pixel every 30 ms", 1, 1, { { 300, 300, 0 }, { 301, 300, 30 }, { 302, 300, 60 }, { 303, 300, 90 } }, 4 },
        { "one jump", 1, 1, { { 300, 300, 0 }, { 304, 300, 5000 } }, 2 },
        { "the same jump at scale 2", 2, 1, { { 300, 300, 0 }, { 304, 300, 5000 } }, 0 },
        { "at scale 2 and ratio 2 half of it in window units", 2, 2, { { 150, 150, 0 }, { 152.5, 150, 50 } }, 2 },
        { "a slow vertical drift", 1, 1, { { 300, 300, 0 }, { 300, 301, 150 }, { 300, 302, 300 }, { 300, 303, 450 } },
            0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormPlace place = PrimaryPlace();
        place.frame.screen.scale = c.scale;
        place.frame.ratio = c.ratio;
        const std::int64_t start = test::testNowNs;
        test::FormRun shown(place);
        std::size_t endedAt = 0;
        for (std::size_t i = 0; i < c.moves.size() && endedAt == 0; ++i) {
            test::testNowNs = start + c.moves[i].ms * 1'000'000;
            shown.form->Form_MouseMove(c.moves[i].x, c.moves[i].y);
            if (shown.ends)
                endedAt = i + 1;
        }
        EXPECT_EQ(endedAt, c.endsAtMove);
    }
}

// A key, even a lone modifier, any button and the wheel end the running
// saver; a small move does not.
TEST_F(Form1Test, AnyKeyButtonOrWheelEnds)
{
    struct Case {
        const char* what;
        void (*give)(Form1&);
    };
    const Case cases[] = {
        { "shift", [](Form1& form) { QTest::keyClick(&form, Qt::Key_Shift); } },
        { "right button", [](Form1& form) { QTest::mouseClick(&form, Qt::RightButton); } },
        { "wheel",
            [](Form1& form) {
                QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), {}, QPoint(0, -120), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
                QApplication::sendEvent(&form, &wheel);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FormRun shown(PrimaryPlace());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.form.get()));
        QTest::mouseMove(shown.form.get(), QPoint(100, 100));
        QTest::mouseMove(shown.form.get(), QPoint(101, 101));
        EXPECT_EQ(shown.ends, 0);
        c.give(*shown.form);
        EXPECT_EQ(shown.ends, 1);
        EXPECT_EQ(shown.cursor, 1) << "the pointer shown again";
    }
}

} // namespace
} // namespace zomka
