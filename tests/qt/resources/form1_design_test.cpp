#include "qt/runtime/qt_rect.h"
#include "core/resources/form1_design.h"
#include "core/resources/pixel_rect.h"
#include "core/resources/sheet_geometry.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

struct SheetBox {
    const char* name;
    Picture picture;
    SheetGrid grid;
};

// The boxes are sized to their pictures, so at 15 twips per pixel their design
// sizes are their sheets' sizes; they only hold the sheets and never show.
TEST(Form1Design, SheetBoxesAreHiddenAndAsLargeAsTheirSheets)
{
    const SheetBox boxes[] = {
        { "SnowData", Picture::MarcherSheet, MarcherSheet },
        { "StarData", Picture::GhostSheet, GhostSheet },
    };
    for (const SheetBox& box : boxes) {
        SCOPED_TRACE(box.name);
        const ControlDesign* control = FindControl(Form1Controls, box.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->picture, box.picture);
        EXPECT_FALSE(control->visible);
        EXPECT_FALSE(control->border);
        EXPECT_TRUE(control->autoRedraw);
        EXPECT_TRUE(control->autoSize);
        EXPECT_EQ(ToQRect(ToPixels(control->rect, 15, 15)).size(), QSize(box.grid.Width(), box.grid.Height()));
    }
}

} // namespace
} // namespace zomka
