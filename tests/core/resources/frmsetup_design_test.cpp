// The settings dialog's design: its tab order and where its controls stand.
// The front ends' tests take both from here rather than list them again.
#include "core/resources/frmsetup_design.h"
#include "tab_order.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zomka {
namespace {

TEST(FrmSetupDesign, TabIndicesRunFromZeroWithoutGaps)
{
    int expected = 0;
    for (const ControlDesign* control : test::InTabOrder(FrmSetupControls)) {
        SCOPED_TRACE(std::string(control->name));
        ASSERT_TRUE(control->tabIndex.has_value());
        EXPECT_EQ(*control->tabIndex, expected++);
    }
}

TEST(FrmSetupDesign, FocusVisitsTheControlsThatTakeItInTabOrder)
{
    std::vector<std::string_view> focusOrder;
    for (const ControlDesign* control : test::InTabOrder(FrmSetupControls)) {
        if (TakesFocus(control->kind))
            focusOrder.push_back(control->name);
    }
    const std::vector<std::string_view> expected { "EXIT", "HELP", "OK", "HScroll1", "HScrollRed", "HScrollGreen",
        "HScrollBlue", "ColorSample", "CheckWaveObake" };
    EXPECT_EQ(focusOrder, expected);
}

// The dialog was drawn at 15 twips per pixel: these are its pixels there,
// edges meeting where they should.
TEST(FrmSetupDesign, StandsOnWholePixelsAtFifteenTwipsPerPixel)
{
    const struct {
        std::string_view name;
        int x, y, width, height;
    } places[] = {
        { "Label2", 8, 8, 265, 25 },
        { "Label3", 8, 32, 265, 17 },
        { "CheckWaveObake", 160, 56, 113, 26 },
        { "Label1", 8, 64, 57, 17 },
        { "ColorSample", 8, 88, 41, 49 },
        { "LabelRed", 56, 88, 25, 17 },
        { "LabelGreen", 56, 104, 25, 17 },
        { "LabelBlue", 56, 120, 25, 17 },
        { "HScrollRed", 80, 88, 193, 18 },
        { "HScrollGreen", 80, 104, 193, 18 },
        { "HScrollBlue", 80, 120, 193, 18 },
        { "Label8", 8, 144, 57, 17 },
        { "Label5", 72, 144, 41, 17 },  // above the bar's left end
        { "Label6", 208, 144, 65, 17 }, // its right edge on the bar's, at 273
        { "LabelScroll", 16, 160, 33, 17 },
        { "Label7", 48, 160, 25, 17 },
        { "HScroll1", 72, 160, 201, 18 },
        { "OK", 8, 184, 97, 25 },
        { "EXIT", 104, 184, 81, 25 },
        { "HELP", 184, 184, 89, 25 },
        { "Label4", 8, 216, 265, 17 },
    };
    ASSERT_EQ(std::size(places), FrmSetupControls.size());
    for (const auto& place : places) {
        SCOPED_TRACE(std::string(place.name));
        const ControlDesign* control = FindControl(FrmSetupControls, place.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->rect.left, place.x * 15);
        EXPECT_EQ(control->rect.top, place.y * 15);
        EXPECT_EQ(control->rect.width, place.width * 15);
        EXPECT_EQ(control->rect.height, place.height * 15);
    }
    EXPECT_EQ(FrmSetupForm.rect.width, 284 * 15);
    EXPECT_EQ(FrmSetupForm.rect.height, 241 * 15);
}

} // namespace
} // namespace zomka
