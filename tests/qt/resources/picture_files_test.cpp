// Every shipped bitmap and icon: format, size, palette and the colours it may use.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <set>

namespace zomka::test {
namespace {

// The sets hold palette indices, not RGB values, because the decoded images store indices.
const std::set<int> CommonColours = { Black, White, LightGrey, DarkGrey, Red, Magenta, Blue };
// The title picture alone may also use dark green and cyan, which its title line and panel edges
// need.
const std::set<int> TitleColours = { Black, White, LightGrey, DarkGrey, Red, Magenta, Blue, DarkGreen, Cyan };

struct PictureCase {
    const char* file;
    int width;
    int height;
    bool icon;
    // Points at one of the shared sets above, which are defined earlier in this file and so are
    // ready when the table is filled.
    const std::set<int>* colours;
};

// The test framework finds this by its name and prints the file name in place of the struct's raw
// bytes.
void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.file;
}

const PictureCase Pictures[] = {
    { "marcher_sheet.bmp", 210, 262, false, &CommonColours },
    { "ghost_sheet.bmp", 76, 98, false, &CommonColours },
    { "title_picture.bmp", 255, 125, false, &TitleColours },
    { "title_frame0.bmp", 45, 50, false, &CommonColours },
    { "title_frame1.bmp", 45, 50, false, &CommonColours },
    { "title_frame2.bmp", 45, 50, false, &CommonColours },
    { "title_frame3.bmp", 45, 50, false, &CommonColours },
    { "title_frame4.bmp", 45, 50, false, &CommonColours },
    { "program.ico", 32, 32, true, &CommonColours },
    { "ghost.ico", 32, 32, true, &CommonColours },
};

class PictureFile : public ::testing::TestWithParam<PictureCase> {
protected:
    // Picks the decoder by the case's icon flag and reads the file anew on each call. A missing or
    // empty file leaves it as an exception.
    PaletteImage Decode() const
    {
        const std::string bytes = PictureBytes(GetParam().file);
        return GetParam().icon ? DecodeIcon(bytes).image : DecodeBitmap(bytes);
    }
};

TEST_P(PictureFile, IsA16ColourImageOfItsSize)
{
    // Declared outside the assertion so that the image survives the statement that fills it and
    // can be measured below.
    PaletteImage image;
    ASSERT_NO_THROW(image = Decode());
    EXPECT_EQ(image.width, GetParam().width);
    EXPECT_EQ(image.height, GetParam().height);
}

TEST_P(PictureFile, UsesOnlyItsAllowedColours)
{
    const PaletteImage image = Decode();
    // Stops at the first forbidden index, so a wrong palette gives one message with its position
    // instead of one per pixel.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_TRUE(GetParam().colours->count(image.at(x, y)))
                << "palette index " << int(image.at(x, y)) << " at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Shipped, PictureFile, ::testing::ValuesIn(Pictures), [](const auto& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (c == '.')
            c = '_';
    return name;
});

TEST(Icons, AreOpaqueWithWhiteBackgrounds)
{
    for (const char* file : { "program.ico", "ghost.ico" }) {
        SCOPED_TRACE(file);
        const DecodedIcon icon = DecodeIcon(PictureBytes(file));
        EXPECT_TRUE(icon.opaque);
        // The first pair is spelled out to give the list its element type, which the plain braces
        // after it follow. The corners end at 31 because the icons are 32 pixels wide and high.
        for (auto [x, y] : { std::pair { 0, 0 }, { 31, 0 }, { 0, 31 }, { 31, 31 } })
            EXPECT_EQ(icon.image.at(x, y), White) << "corner (" << x << ", " << y << ")";
    }
}

TEST(TitleFrames, StandOnWhite)
{
    for (int k = 0; k <= 4; ++k) {
        const PaletteImage frame = DecodeBitmap(PictureBytes("title_frame" + std::to_string(k) + ".bmp"));
        // The frames are 45 by 50, so their last column is 44 and their last row 49.
        for (auto [x, y] : { std::pair { 0, 0 }, { 44, 0 }, { 0, 49 }, { 44, 49 } })
            EXPECT_EQ(frame.at(x, y), White) << "frame " << k << " corner (" << x << ", " << y << ")";
    }
}

TEST(TitlePicture, LeavesTheFrameAreaPlainWhite)
{
    const PaletteImage title = DecodeBitmap(PictureBytes("title_picture.bmp"));
    // Both bounds are inclusive: 105 - 56 + 1 = 50 rows and 236 - 192 + 1 = 45 columns, exactly
    // the size of one title frame.
    for (int y = 56; y <= 105; ++y)
        for (int x = 192; x <= 236; ++x)
            ASSERT_EQ(title.at(x, y), White) << "at (" << x << ", " << y << ")";
}

TEST(TitlePicture, IsARaisedPanelOnBlue)
{
    const PaletteImage title = DecodeBitmap(PictureBytes("title_picture.bmp"));
    struct Probe {
        int x, y;
        int colour;
        const char* where;
    };
    // The probes cross the panel along its middle column and middle rows. Black on the top and
    // left and cyan on the bottom and right give the raised look, and blue must surround it on the
    // outside.
    const Probe probes[] = {
        { 0, 0, Blue, "top-left corner" },
        { 254, 124, Blue, "bottom-right corner" },
        { 8, 7, Blue, "outside the rounded corner" },
        { 127, 3, Blue, "above the panel" },
        { 127, 7, Black, "top edge" },
        { 8, 60, Black, "left edge" },
        { 127, 116, Cyan, "bottom edge" },
        { 246, 60, Cyan, "right edge" },
        { 127, 120, Blue, "below the panel" },
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(title.at(probe.x, probe.y), probe.colour) << probe.where;
}

TEST(TitlePicture, KeepsDarkGreenToTheTitleLine)
{
    const PaletteImage title = DecodeBitmap(PictureBytes("title_picture.bmp"));
    // Counted so that a picture without any dark green can't pass just because the position check
    // never ran.
    int green = 0;
    for (int y = 0; y < title.height; ++y)
        for (int x = 0; x < title.width; ++x)
            if (title.at(x, y) == DarkGreen) {
                ++green;
                // The limit on x keeps the line clear of the frame area, which starts at 192.
                EXPECT_TRUE(x < 180 && y >= 43 && y <= 64) << "dark green at (" << x << ", " << y << ")";
            }
    EXPECT_GT(green, 100) << "the title is missing";
}

} // namespace
} // namespace zomka::test
