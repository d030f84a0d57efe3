/*
 * Checks the setup dialog's control table against a fixed layout, tab order and focus order. The
 * tests read FrmSetupControls directly and build no widgets, so they show what the table says and
 * not what a running dialog does. Two of them go through InTabOrder, which sorts pointers to the
 * entries, and the other two look controls up by name and convert their twips to pixels.
 */
#include "qt/runtime/qt_rect.h"
#include "core/resources/frmsetup_design.h"
#include "core/resources/pixel_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace zomka {
namespace {

// The pointers refer to the entries of FrmSetupControls itself, so the table's own order is left
// as it is.
std::vector<const ControlDesign*> InTabOrder()
{
    std::vector<const ControlDesign*> controls;
    for (const ControlDesign& control : FrmSetupControls)
        controls.push_back(&control);
    // An entry without a tab index sorts as -1 and so comes first, where the gap test meets it at
    // once.
    std::ranges::sort(controls, {}, [](const ControlDesign* c) { return c->tabIndex.value_or(-1); });
    return controls;
}

TEST(FrmSetupDesign, TabIndicesRunFromZeroWithoutGaps)
{
    int expected = 0;
    for (const ControlDesign* control : InTabOrder()) {
        SCOPED_TRACE(std::string(control->name));
        // This must stop the test, since the next line reads the optional's value.
        ASSERT_TRUE(control->tabIndex.has_value());
        EXPECT_EQ(*control->tabIndex, expected++);
    }
}

TEST(FrmSetupDesign, FocusVisitsTheControlsThatTakeItInTabOrder)
{
    // Controls such as labels hold a tab index too but are skipped here, so the expected list
    // names just the kinds that can receive focus.
    std::vector<std::string_view> focusOrder;
    for (const ControlDesign* control : InTabOrder()) {
        if (TakesFocus(control->kind))
            focusOrder.push_back(control->name);
    }
    const std::vector<std::string_view> expected { "EXIT", "HELP", "OK", "HScroll1", "HScrollRed", "HScrollGreen",
        "HScrollBlue", "ColorSample", "CheckWaveObake" };
    EXPECT_EQ(focusOrder, expected);
}

struct PixelPlace {
    const char* name;
    int x;
    int y;
    int width; // -1 where the layout fixes no width
    int height;
};

// The dialog as laid out for 15 twips per pixel.
TEST(FrmSetupDesign, LaysOutAtFifteenTwipsPerPixel)
{
    const PixelPlace places[] = {
        { "Label2", 8, 8, 265, -1 },
        { "Label3", 8, 32, 265, -1 },
        { "Label1", 8, 64, -1, -1 },
        { "ColorSample", 8, 88, 41, 49 },
        { "LabelRed", 56, 88, -1, -1 },
        { "LabelGreen", 56, 104, -1, -1 },
        { "LabelBlue", 56, 120, -1, -1 },
        { "HScrollRed", 80, 88, 193, -1 },
        { "HScrollGreen", 80, 104, 193, -1 },
        { "HScrollBlue", 80, 120, 193, -1 },
        { "CheckWaveObake", 160, 56, -1, -1 },
        { "Label8", 8, 144, -1, -1 },
        { "HScroll1", 72, 160, 201, -1 },
        { "Label5", 72, 144, -1, -1 },  // above the bar's left end
        { "Label6", 208, 144, 65, -1 }, // its right edge on the bar's, at 273
        { "LabelScroll", 16, 160, -1, -1 },
        { "Label7", 48, 160, -1, -1 },
        { "OK", 8, 184, -1, -1 },
        { "EXIT", 104, 184, -1, -1 },
        { "HELP", 184, 184, -1, -1 },
        { "Label4", 8, 216, 265, -1 },
    };
    for (const PixelPlace& place : places) {
        SCOPED_TRACE(place.name);
        const ControlDesign* control = FindControl(FrmSetupControls, place.name);
        ASSERT_NE(control, nullptr);
        const QRect rect = ToQRect(ToPixels(control->rect, 15, 15));
        EXPECT_EQ(rect.topLeft(), QPoint(place.x, place.y));
        // A -1 in the table leaves that measure unchecked, while the position is checked for each
        // control.
        if (place.width >= 0) {
            EXPECT_EQ(rect.width(), place.width);
        }
        if (place.height >= 0) {
            EXPECT_EQ(rect.height(), place.height);
        }
    }
}

// Other screens keep the twips and convert across and down by their own ratios.
TEST(FrmSetupDesign, PixelRectFollowsTheScreensTwipsPerPixel)
{
    const ControlDesign* bar = FindControl(FrmSetupControls, "HScroll1");
    ASSERT_NE(bar, nullptr);
    // For instance 3015 twips make 201 pixels at 15 twips per pixel, and 251.25, rounded to 251,
    // at 12.
    EXPECT_EQ(ToQRect(ToPixels(bar->rect, 12, 12)), QRect(90, 200, 251, 23));
    // Doubling just the vertical ratio halves y from 160 to 80 and leaves x and width at 72 and
    // 201.
    EXPECT_EQ(ToQRect(ToPixels(bar->rect, 15, 30)), QRect(72, 80, 201, 9));
}

} // namespace
} // namespace zomka
