// Where saver forms stand: the primary screen, any screen, a host's window;
// and a form in a host's window that changes its size.
#include "form_run.h"
#include "qt/saver/form_place.h"

#include "scratch.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zomka {
namespace {

TEST(FormPlace, ThePrimaryScreenOrAnyIsCoveredWhole)
{
    const FormPlace place = PrimaryPlace();
    EXPECT_EQ(CoveredRect(place), QRect(0, 0, 640, 480));
    EXPECT_EQ(place.frame.screen.metrics.Width, 640 * 15.0); // the test screen: 96 DPI, 15 twips per pixel
    EXPECT_FALSE(place.inHost);
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(CoveredRect(PlaceOn(screen)), screen->geometry());
}

TEST(FormPlace, AHostsWindowIsCoveredFromItsCorner)
{
    for (QSize size : { QSize(320, 240), QSize(1920, 1080), QSize(1, 1) }) {
        const FormPlace place = HostPlace(size);
        EXPECT_EQ(CoveredRect(place), QRect(QPoint(0, 0), size));
        EXPECT_TRUE(place.inHost);
        EXPECT_EQ(place.frame.screen.metrics.WidthPixels(), size.width());
        EXPECT_EQ(place.frame.screen.metrics.HeightPixels(), size.height());
        EXPECT_EQ(place.frame.screen.metrics.TwipsPerPixelX, 15.0); // the test screen's, at any size
    }
}

// Columns of the image where any figure shows.
std::vector<bool> FigureColumns(Form1& form)
{
    const QImage image = form.grab().toImage();
    const QRgb backdrop = ToPixel(form.BackColor());
    std::vector<bool> columns(image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            columns[x] = columns[x] || image.pixel(x, y) != backdrop;
    return columns;
}

TEST(FormPlace, AFormTakesItsHostsNewSizeAndMarchesIntoIt)
{
    test::ResetScratch();
    test::FormRun shown(HostPlace({ 320, 240 }), 5);
    Form1& form = *shown.form;
    auto tick = [&shown] { shown.Tick(); };
    for (int n = 0; n < 10; ++n)
        tick();

    form.Reshape(HostPlace({ 700, 300 }));
    EXPECT_EQ(form.geometry(), QRect(0, 0, 700, 300));
    ASSERT_EQ(form.grab().size(), QSize(700, 300));
    bool pastTheOldEdge = false; // a figure starting beyond 320 + its width of 50
    for (int n = 0; n < 100 && !pastTheOldEdge; ++n) {
        tick();
        const std::vector<bool> columns = FigureColumns(form);
        pastTheOldEdge = std::find(columns.begin() + 400, columns.end(), true) != columns.end();
    }
    EXPECT_TRUE(pastTheOldEdge) << "the figures still wrap at the old width";
}

} // namespace
} // namespace zomka
