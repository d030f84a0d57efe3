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

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zomka {
namespace {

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
        display.run().Wake(test::TestNow());
    }

    void Tick()
    {
        const std::optional<std::int64_t> due = display.run().NextDueNs();
        ASSERT_TRUE(due);
        test::testNowNs = *due;
        display.run().Wake(test::testNowNs);
    }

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

// The picture fills the window and the frame on top shows over its blank corner.
TEST_F(Title2Test, ShowsThePictureWithTheTopFrame)
{
    for (int top = 0; top <= 4; ++top) {
        SCOPED_TRACE(top);
        QImage expected = PictureImage(Picture::TitlePicture).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), QSize(255, 125));
        QPainter(&expected).drawImage(
            FrameRectAt15.topLeft(), PictureImage(FindControl(Title2Controls, "Image1", top)->picture));
        EXPECT_EQ(display.title()->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        Tick();
    }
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

// The parade's window is up before the title's goes, so nothing else shows between them.
TEST_F(Title2Test, TheParadeCoversTheTitleBeforeItGoes)
{
    for (int tick = 0; tick < 5; ++tick)
        Tick();
    EXPECT_EQ(display.title(), nullptr);
    ASSERT_TRUE(display.form(0));
    EXPECT_TRUE(display.form(0)->isVisible());
    EXPECT_EQ(ends, 0);
}

} // namespace
} // namespace zomka
