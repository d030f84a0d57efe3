// The Windows settings dialog's layout: the design's pixels at 96 DPI, the
// same twips at other DPIs, the tab order, and fonts at the screen's DPI.
#include "core/resources/frmsetup_design.h"
#include "core/setup/setup_layout.h"
#include "tab_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zomka;

const PlacedControl& Control(const SetupLayout& layout, std::string_view name)
{
    const auto found
        = std::ranges::find(layout.controls, name, [](const PlacedControl& control) { return control.design->name; });
    EXPECT_NE(found, layout.controls.end()) << name;
    return *found;
}

void ExpectRect(const PixelRect& actual, const PixelRect& expected, std::string_view name)
{
    EXPECT_EQ(actual.x, expected.x) << name;
    EXPECT_EQ(actual.y, expected.y) << name;
    EXPECT_EQ(actual.width, expected.width) << name;
    EXPECT_EQ(actual.height, expected.height) << name;
}

// The design's own pixels are its test's; here, that the layout takes them.
TEST(SetupLayout, StandsWhereTheDesignsPixelsAreAt96Dpi)
{
    const SetupLayout layout = SetupLayoutAt(96);
    EXPECT_EQ(layout.clientWidth, 284);
    EXPECT_EQ(layout.clientHeight, 241);
    ExpectRect(Control(layout, "ColorSample").rect, { 8, 88, 41, 49 }, "ColorSample");
}

// Each value converts on its own, rounding halves away from zero.
TEST(SetupLayout, KeepsTheTwipsAtOtherDpis)
{
    const SetupLayout layout = SetupLayoutAt(144); // 10 twips per pixel
    EXPECT_EQ(layout.clientWidth, 426);
    EXPECT_EQ(layout.clientHeight, 362);
    ExpectRect(Control(layout, "ColorSample").rect, { 12, 132, 62, 74 }, "ColorSample");
    ExpectRect(SetupLayoutAt(192).controls.front().rect, { 208, 368, 162, 50 }, "EXIT");
}

// The order itself is the design's test's.
TEST(SetupLayout, ListsTheControlsInTheDesignsTabOrderAndOnlyThoseThatTakeTheFocusTakeIt)
{
    const std::vector<const ControlDesign*> design = test::InTabOrder(FrmSetupControls);
    const SetupLayout layout = SetupLayoutAt(96);
    ASSERT_EQ(layout.controls.size(), design.size());
    for (std::size_t i = 0; i < design.size(); ++i) {
        EXPECT_EQ(layout.controls[i].design, design[i]) << i;
    }
}

TEST(SetupLayout, SizesFontsForTheScreensDpi)
{
    const struct {
        std::string_view control;
        int dpi;
        std::string_view face;
        int height;
        bool bold, japanese;
    } cases[] = {
        { "EXIT", 96, "ＭＳ ゴシック", -16, false, true },
        { "Label5", 96, "ＭＳ ゴシック", -13, false, true },
        { "Label5", 192, "ＭＳ ゴシック", -26, false, true },
        { "Label2", 96, "ＭＳ ゴシック", -16, true, true },
        { "LabelRed", 96, "Arial Rounded MT Bold", -13, true, false },
        { "OK", 96, "ＭＳ Ｐゴシック", -12, false, true }, // the forms' default
        { "OK", 144, "ＭＳ Ｐゴシック", -18, false, true },
    };
    for (const auto& c : cases) {
        const SetupLayout layout = SetupLayoutAt(c.dpi);
        const SetupFont& font = Control(layout, c.control).font;
        const std::string where = std::string(c.control) + " at " + std::to_string(c.dpi);
        EXPECT_EQ(font.face, c.face) << where;
        EXPECT_EQ(font.height, c.height) << where;
        EXPECT_EQ(font.bold, c.bold) << where;
        EXPECT_EQ(font.japanese, c.japanese) << where;
    }
}

} // namespace
