#include "qt/title/title2_window.h"

#include "qt/runtime/app.h"
#include "core/runtime/twips.h"
#include "qt/resources/pictures.h"
#include "core/resources/title2_design.h"
#include "test_clock.h"
#include "../../core/title/title_schedule.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zomka {
namespace {

constexpr QRect FrameRectAt15 { 192, 56, 45, 50 };

// A screen of these pixels, each drawn as scale x scale device pixels.
ScaledFrame Frame(int widthPixels, int heightPixels, double twipsPerPixelX, double twipsPerPixelY, int scale = 1)
{
    const ScreenMetrics metrics { PixelsToTwips(widthPixels, twipsPerPixelX),
        PixelsToTwips(heightPixels, twipsPerPixelY), twipsPerPixelX, twipsPerPixelY };
    return { { widthPixels * scale, heightPixels * scale, scale, metrics }, QPoint(), 1 };
}

// The frame that shows at the frames' place: the highest visible index.
const QWidget* FrameOnTop(const Title2Window& form)
{
    return form.childAt(FrameRectAt15.center());
}

class Title2Test : public testing::Test {
protected:
    std::unique_ptr<Title2Window> Load(const ScaledFrame& frame = Frame(640, 480, 15, 15))
    {
        return std::make_unique<Title2Window>(
            frame, [this] { ++ends; }, test::TestNow);
    }

    // Timer1's next tick: the time it falls due, then its handler.
    static void Tick(Title2Window& form)
    {
        test::AdvanceClock(form.interval());
        form.Timer1_Timer();
    }

    int ends = 0;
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
        auto form = Load(Frame(c.width, c.height, c.twipsPerPixelX, c.twipsPerPixelY));
        const QRect rect = form->geometry();
        EXPECT_EQ(rect.size(), QSize(255, 125));
        EXPECT_LE(std::abs(rect.left() - (c.width - 255) / 2.0), 0.5);
        EXPECT_LE(std::abs(rect.top() - (c.height - 125) / 2.0), 0.5);
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    EXPECT_EQ(Load()->geometry(), QRect(193, 178, 255, 125));
}

TEST_F(Title2Test, StartsWithOnlyFrameZeroAtItsPlace)
{
    auto form = Load();
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(form->frame(k)->geometry(), FrameRectAt15);
        EXPECT_EQ(form->frame(k)->isHidden(), k != 0);
    }
    EXPECT_EQ(FrameOnTop(*form), form->frame(0));
    EXPECT_EQ(form->interval(), 1500);
    EXPECT_TRUE(form->timerActive());
}

TEST_F(Title2Test, EachTickPutsTheNextFrameOnTopThenUnloads)
{
    auto form = Load();
    form->show();
    for (const test::TitleTick& row : test::TitleSchedule) {
        SCOPED_TRACE(row.ms);
        Tick(*form);
        EXPECT_EQ(form->interval(), row.intervalAfter);
        if (row.unloads)
            continue;
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->timerActive());
        EXPECT_EQ(FrameOnTop(*form), form->frame(row.topFrame));
        for (int k = 0; k <= 4; ++k)
            EXPECT_EQ(form->frame(k)->isHidden(), k > row.topFrame) << "frame " << k;
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->timerActive());

    for (int late = 0; late < 5; ++late)
        Tick(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ends, 0);
}

// The picture fills the window and the frame on top shows over its blank corner.
TEST_F(Title2Test, ShowsThePictureWithTheTopFrame)
{
    auto form = Load();
    for (int top = 0; top <= 4; ++top) {
        SCOPED_TRACE(top);
        QImage expected = PictureImage(Picture::TitlePicture);
        ASSERT_EQ(expected.size(), QSize(255, 125));
        QPainter(&expected).drawImage(
            FrameRectAt15.topLeft(), PictureImage(FindControl(Title2Controls, "Image1", top)->picture));
        EXPECT_EQ(form->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        Tick(*form);
    }
}

// On a screen drawn at scale 2 the title is its own picture magnified: every
// pixel a 2 x 2 block, nothing blended, centred on the screen's own pixels.
TEST_F(Title2Test, AtScale2IsItsPictureInBlocksOfFour)
{
    auto form = Load(Frame(1920, 1080, 15, 15, 2));
    EXPECT_EQ(form->geometry(), QRect(1666, 956, 510, 250));
    Tick(*form);
    Tick(*form); // frame 2 on top
    QImage expected = PictureImage(Picture::TitlePicture);
    QPainter(&expected).drawImage(FrameRectAt15.topLeft(), PictureImage(Picture::TitleFrame2));
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(510, 250));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x / 2, y / 2);
    EXPECT_EQ(differing, 0);
}

TEST_F(Title2Test, AnyKeyEndsTheProgram)
{
    auto form = Load();
    form->show();
    const Qt::Key keys[] = { Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Shift, Qt::Key_F1 };
    for (Qt::Key key : keys) {
        const int before = ends;
        QTest::keyClick(form.get(), key);
        EXPECT_EQ(ends, before + 1) << key;
    }
}

TEST_F(Title2Test, TheMouseChangesNothing)
{
    auto form = Load();
    form->show();
    const QPoint places[] = { FrameRectAt15.center(), QPoint(5, 5), QPoint(250, 120) };
    for (QPoint place : places) {
        QTest::mouseMove(form.get(), place);
        QTest::mouseClick(form.get(), Qt::LeftButton, {}, place);
        QTest::mouseClick(form.get(), Qt::RightButton, {}, place);
        QTest::mouseDClick(form.get(), Qt::LeftButton, {}, place);
    }
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(FrameOnTop(*form), form->frame(0));
    EXPECT_EQ(form->interval(), 1500);
}

// Main waits in the modal display until the form unloads itself.
TEST_F(Title2Test, UnloadingEndsTheModalDisplay)
{
    auto form = Load();
    int ticks = 0;
    QTimer::singleShot(0, form.get(), [&] {
        while (form->isVisible() && ticks < 10) {
            Tick(*form);
            ++ticks;
        }
        form->hide(); // so a form that never unloads fails here instead of hanging
    });
    ShowModal(*form);
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace zomka
