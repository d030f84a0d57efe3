// The title card on Qt: its window's size and place on any screen, the card
// the run paints on it (the picture with the top frame over its corner), a
// key ends the program there and the mouse does nothing; the parade covers it
// before it goes.
#include "qt/title/title2_window.h"

#include "core/resources/title2_design.h"
#include "core/runtime/twips.h"
#include "qt/resources/pictures.h"
#include "qt/startup/run_display.h"
#include "scratch.h"
#include "test_clock.h"
#include "title_schedule.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zomka {
namespace {

// In pixels within the window, at 15 twips to the pixel and scale 1.
constexpr QRect FrameRectAt15 { 192, 56, 45, 50 };

// A screen of these pixels at 1 device pixel each.
ScaledFrame Frame(int widthPixels, int heightPixels, double twipsPerPixelX, double twipsPerPixelY)
{
    const ScreenMetrics metrics { PixelsToTwips(widthPixels, twipsPerPixelX),
        PixelsToTwips(heightPixels, twipsPerPixelY), twipsPerPixelX, twipsPerPixelY };
    return { { widthPixels, heightPixels, 1, metrics }, QPoint(), 1 };
}

class Title2Test : public testing::Test {
protected:
    void SetUp() override
    {
        test::ResetScratch();
        display.Start();
        display.run().Wake(loaded);
    }

    const std::int64_t loaded = test::TestNow();
    int ends = 0;
    QtRun display { nullptr, [this] { ++ends; }, test::TestNow };
};

TEST_F(Title2Test, IsExactlyItsPictureSizeAndCentredOnAnyScreen)
{
    struct Case {
        int width, height;
        double twipsPerPixelX, twipsPerPixelY;
    };
    const Case cases[] = {
        { 640, 480, 15, 15 },
        { 1024, 768, 12, 12 },  // 120 DPI
        { 1280, 1024, 10, 10 }, // 144 DPI
        { 800, 600, 20, 20 },   // 72 DPI
        { 1920, 1080, 1440.0 / 108, 1440.0 / 108 },
        { 1366, 768, 15, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.twipsPerPixelX);
        Title2Window form(Frame(c.width, c.height, c.twipsPerPixelX, c.twipsPerPixelY), display.run());
        const QRect rect = form.geometry();
        EXPECT_EQ(rect.size(), QSize(255, 125));
        EXPECT_LE(std::abs(rect.left() - (c.width - 255) / 2.0), 0.5);
        EXPECT_LE(std::abs(rect.top() - (c.height - 125) / 2.0), 0.5);
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    ASSERT_TRUE(display.title());
    EXPECT_EQ(display.title()->geometry(), QRect(193, 178, 255, 125));
    EXPECT_TRUE(display.title()->isVisible());
}

// The card the run paints as the schedule goes: the picture filling the
// window, the frame on top over its blank corner; at the unload the parade's
// window is up before the title's goes, so nothing else shows between them.
TEST_F(Title2Test, ShowsThePictureWithTheTopFrameOnTheSchedule)
{
    const auto card = [](int top) {
        QImage expected = PictureImage(Picture::TitlePicture).convertToFormat(QImage::Format_RGB32);
        QPainter(&expected).drawImage(
            FrameRectAt15.topLeft(), PictureImage(FindControl(Title2Controls, "Image1", top)->picture));
        return expected;
    };
    const auto shown = [this] { return display.title()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(shown(), card(0));
    for (const test::TitleTick& tick : test::TitleSchedule) {
        SCOPED_TRACE(tick.ms);
        display.run().Wake(loaded + std::int64_t { tick.ms } * 1'000'000 - 1);
        ASSERT_TRUE(display.title());
        display.run().Wake(loaded + std::int64_t { tick.ms } * 1'000'000);
        if (tick.unloads)
            break;
        EXPECT_EQ(shown(), card(tick.topFrame));
    }
    EXPECT_EQ(display.title(), nullptr);
    ASSERT_TRUE(display.form(0));
    EXPECT_TRUE(display.form(0)->isVisible());
    EXPECT_EQ(ends, 0);
}

TEST_F(Title2Test, AnyKeyEndsTheProgram)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(display.title()));
    QTest::keyClick(display.title(), Qt::Key_Shift);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(display.run().stage(), SaverRun::Stage::Ended);
}

TEST_F(Title2Test, TheMouseChangesNothing)
{
    Title2Window& form = *display.title();
    const QPoint places[] = { FrameRectAt15.center(), QPoint(5, 5), QPoint(250, 120) };
    for (QPoint place : places) {
        QTest::mouseMove(&form, place);
        QTest::mouseClick(&form, Qt::LeftButton, {}, place);
        QTest::mouseClick(&form, Qt::RightButton, {}, place);
        QTest::mouseDClick(&form, Qt::LeftButton, {}, place);
    }
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(display.run().stage(), SaverRun::Stage::Title);
    EXPECT_TRUE(form.isVisible());
}

} // namespace
} // namespace zomka
