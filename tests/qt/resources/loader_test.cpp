// The embedded pictures as the forms get them: the same pixels as the shipped
// files, as opaque 32-bit colours.
#include "picture_files.h"
#include "qt/resources/pictures.h"
#include "core/runtime/standard_palette.h"
#include "core/resources/sheet_geometry.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <functional>

namespace zomka::test {
namespace {

// Icons need a GUI application to turn into pixmaps.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these are static and outlast SetUp.
        static int argc = 1;
        static char name[] = "art_tests";
        static char* argv[] = { name, nullptr };
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The application is destroyed while the test program is still inside its run, before static
    // objects are torn down.
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

// Registration happens during static initialisation, ahead of the run. The test framework takes
// ownership of the environment and calls its SetUp before the first test.
const auto* const Gui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The decoded file holds palette indices, so each one is turned into a colour through
// StandardPalette16 before it is compared. A failed assertion leaves just this helper, and the
// calling loop goes on to its next picture.
void ExpectSamePixels(const QImage& loaded, const PaletteImage& file)
{
    ASSERT_FALSE(loaded.isNull());
    // The sizes must agree before the loop, which reads both images by the file's width and
    // height.
    ASSERT_EQ(loaded.width(), file.width);
    ASSERT_EQ(loaded.height(), file.height);
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
            ASSERT_EQ(loaded.pixel(x, y), ToPixel(StandardPalette16[file.at(x, y)])) << "at (" << x << ", " << y << ")";
}

struct LoadedCase {
    const char* file;
    Picture picture;
};

TEST(Loader, GivesTheShippedPixelsAsOpaqueRgb32)
{
    const LoadedCase cases[] = {
        { "marcher_sheet.bmp", Picture::MarcherSheet },
        { "ghost_sheet.bmp", Picture::GhostSheet },
        { "title_picture.bmp", Picture::TitlePicture },
        { "title_frame0.bmp", Picture::TitleFrame0 },
        { "title_frame1.bmp", Picture::TitleFrame1 },
        { "title_frame2.bmp", Picture::TitleFrame2 },
        { "title_frame3.bmp", Picture::TitleFrame3 },
        { "title_frame4.bmp", Picture::TitleFrame4 },
    };
    for (const LoadedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image = PictureImage(c.picture);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        ExpectSamePixels(image, DecodeBitmap(PictureBytes(c.file)));
    }
}

TEST(Loader, KeepsBitmapsAndIconsApart)
{
    // A request of the wrong kind yields a null image or icon: a bitmap lookup gives nothing for
    // an icon, and an icon lookup gives nothing for a bitmap.
    EXPECT_TRUE(PictureImage(Picture::NoPicture).isNull());
    EXPECT_TRUE(PictureImage(Picture::ProgramIcon).isNull());
    EXPECT_TRUE(PictureIcon(Picture::NoPicture).isNull());
    EXPECT_TRUE(PictureIcon(Picture::MarcherSheet).isNull());
}

TEST(Loader, GivesTheIconsAt32By32)
{
    const std::pair<const char*, QIcon> icons[]
        = { { "program.ico", PictureIcon(Picture::ProgramIcon) }, { "ghost.ico", PictureIcon(Picture::GhostIcon) } };
    for (const auto& [file, icon] : icons) {
        SCOPED_TRACE(file);
        ASSERT_FALSE(icon.isNull());
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
        // A pixmap may come back in another format, so it is brought to RGB32 to make its pixels
        // comparable with opaque palette colours.
        const QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32);
        ExpectSamePixels(image, DecodeIcon(PictureBytes(file)).image);
    }
}

// Drawing a figure the saver's way (backdrop AND mask, then OR pose) leaves the
// backdrop wherever the mask is white and shows the pose, black lines
// included, wherever it is black.
TEST(Loader, MarcherCellsCompositeCleanlyOverAnyBackdrop)
{
    const QImage sheet = PictureImage(Picture::MarcherSheet);
    // Black and white are the extremes, where a wrong AND or OR would be hidden by one but shown
    // by the other; the two colours between them have mixed bits.
    for (QRgb backdrop : { qRgb(200, 200, 250), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 128, 128) }) {
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 4; ++row) {
                const PoseCell cell { column, row };
                const Corner pose = PoseCorner(cell), mask = MaskCorner(cell);
                for (int y = 0; y < MarcherSheet.cellHeight; ++y)
                    for (int x = 0; x < MarcherSheet.cellWidth; ++x) {
                        const QRgb m = sheet.pixel(mask.x + x, mask.y + y), p = sheet.pixel(pose.x + x, pose.y + y);
                        // A white mask pixel is 0xffffffff and keeps the backdrop, and a black
                        // pose pixel, 0xff000000, then adds nothing: 0xff008080 stays 0xff008080.
                        // A black mask pixel clears the backdrop to 0xff000000, so the OR gives
                        // the pose colour. Alpha stays 0xff throughout, which the comparison
                        // relies on.
                        const QRgb drawn = (backdrop & m) | p;
                        ASSERT_EQ(drawn, m == qRgb(255, 255, 255) ? backdrop : p)
                            << "cell (" << column << ", " << row << ") at (" << x << ", " << y << ")";
                    }
            }
    }
}

} // namespace
} // namespace zomka::test
