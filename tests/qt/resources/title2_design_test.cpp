#include "qt/runtime/qt_rect.h"
#include "core/resources/pixel_rect.h"
#include "core/resources/title2_design.h"

#include <gtest/gtest.h>

#include <vector>

namespace zomka {
namespace {

// The frames are revealed one after another and each must cover the last,
// so Image1 elements run 4, 3, 2, 1, 0 from the top of the stacking order.
TEST(Title2Design, FramesStackWithTheHighestIndexOnTop)
{
    std::vector<int> fromTop;
    for (const ControlDesign& control : Title2Controls) {
        if (control.name == "Image1")
            fromTop.push_back(control.arrayIndex);
    }
    EXPECT_EQ(fromTop, (std::vector<int> { 4, 3, 2, 1, 0 }));
}

TEST(Title2Design, OnlyFrameZeroShowsAndEachCarriesItsOwnPicture)
{
    const Picture frames[] = { Picture::TitleFrame0, Picture::TitleFrame1, Picture::TitleFrame2, Picture::TitleFrame3,
        Picture::TitleFrame4 };
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const ControlDesign* image = FindControl(Title2Controls, "Image1", index);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->kind, ControlKind::Image);
        EXPECT_EQ(image->visible, index == 0);
        EXPECT_EQ(image->picture, frames[index]);
    }
}

// At 15 twips per pixel the frames fill exactly the blank patch of the title
// picture, x 192 to 236 and y 56 to 105.
TEST(Title2Design, FramesCoverTheBlankPatchOfTheTitlePicture)
{
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const ControlDesign* image = FindControl(Title2Controls, "Image1", index);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(ToQRect(ToPixels(image->rect, 15, 15)), QRect(QPoint(192, 56), QPoint(236, 105)));
    }
}

} // namespace
} // namespace zomka
