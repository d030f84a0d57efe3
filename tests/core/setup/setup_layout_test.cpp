// The Windows settings dialog's layout: the design's pixels at 96 DPI, the
// same twips at other DPIs, the tab order, and fonts at the screen's DPI.
#include "core/setup/setup_layout.h"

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

TEST(SetupLayout, StandsWhereTheDesignsPixelsAreAt96Dpi)
{
    const SetupLayout layout = SetupLayoutAt(96);
    EXPECT_EQ(layout.clientWidth, 284);
    EXPECT_EQ(layout.clientHeight, 241);
    const struct {
        std::string_view name;
        PixelRect rect;
    } cases[] = {
        { "Label2", { 8, 8, 265, 25 } },
        { "Label1", { 8, 64, 57, 17 } },
        { "ColorSample", { 8, 88, 41, 49 } },
        { "LabelRed", { 56, 88, 25, 17 } },
        { "LabelBlue", { 56, 120, 25, 17 } },
        { "HScrollGreen", { 80, 104, 193, 18 } },
        { "CheckWaveObake", { 160, 56, 113, 26 } },
        { "HScroll1", { 72, 160, 201, 18 } },
        { "LabelScroll", { 16, 160, 33, 17 } },
        { "OK", { 8, 184, 97, 25 } },
        { "EXIT", { 104, 184, 81, 25 } },
        { "HELP", { 184, 184, 89, 25 } },
        { "Label4", { 8, 216, 265, 17 } },
    };
    for (const auto& c : cases)
        ExpectRect(Control(layout, c.name).rect, c.rect, c.name);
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

TEST(SetupLayout, ListsTheControlsInTabOrderAndOnlyThoseThatTakeTheFocusTakeIt)
{
    std::vector<std::string_view> focusable;
    for (const PlacedControl& control : SetupLayoutAt(96).controls) {
        if (TakesFocus(control.design->kind))
            focusable.push_back(control.design->name);
    }
    EXPECT_EQ(focusable,
        (std::vector<std::string_view> { "EXIT", "HELP", "OK", "HScroll1", "HScrollRed", "HScrollGreen", "HScrollBlue",
            "ColorSample", "CheckWaveObake" }));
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
