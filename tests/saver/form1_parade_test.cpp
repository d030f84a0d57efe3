// The saver window runs the parade on its timer: each tick leaves in the
// window's image what the parade alone draws with the same random numbers.
#include "resources/art/pictures.h"
#include "saver/form1.h"
#include "saver/image_surface.h"
#include "settings_file.h"
#include "startup/shared_values.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

// One value of the ObakeFlg setting and the mode the form must read from it: "-1" gives the normal
// mode, "0" the ghost mode.
struct Mode {
    const char* name;
    const char* obakeFlg;
    bool ghostMode;
};

class Form1Parade : public ::testing::TestWithParam<Mode> { };

TEST_P(Form1Parade, DrawsWhatTheParadeDrawsOnEveryTick)
{
    test::ResetScratch();
    test::WriteSettingsFile({ { "ObakeFlg", GetParam().obakeFlg } });
    // Shared is global, so it is reset to keep values from other tests out, and filled before the
    // form is built.
    Shared = SharedValues {};
    Shared.RedValue = 200;
    Shared.GreenValue = 200;
    Shared.BlueValue = 250;
    Shared.ScreenWidthPixels = 640;
    // Equal seeds give both parades the same numbers, as long as they draw them in the same order.
    // One extra draw on either side would shift all that follow.
    UniformRandom formRandom(11), referenceRandom(11);
    Form1 form(formRandom, [] { });
    ASSERT_EQ(Shared.GhostMode, GetParam().ghostMode);

    QImage sheet = MarcherSheetImage();
    // A new QImage has undefined pixels; the reference's whole clear on the first tick overwrites
    // them.
    QImage expected(form.image().size(), QImage::Format_RGB32);
    const std::uint32_t backdrop = ToPixel(form.BackColor());
    SpriteCanvas canvas(SurfaceOf(expected), SurfaceOf(sheet), backdrop);
    Parade parade(canvas, referenceRandom, 640, 480);
    parade.PlaceFigures(640);
    parade.FillWalkCycle();

    for (int tick = 1; tick <= 60; ++tick) {
        form.Timer1_Timer();
        // The reference clears its whole image on every tick, so anything left over in the form's
        // image shows as a difference.
        canvas.ForgetDrawn();
        parade.Timer1_Timer(GetParam().ghostMode);
        ASSERT_TRUE(form.image() == expected) << "tick " << tick;
    }
    int figurePixels = 0; // both drawing nothing would be equal too
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            figurePixels += expected.pixel(x, y) != backdrop;
    EXPECT_GT(figurePixels, 17 * 500);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Form1Parade,
    ::testing::Values(Mode { "Normal", "-1", false }, Mode { "Ghost", "0", true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zomka
