/*
 * Checks the state in which the setup dialog opens: the values from the settings file, the
 * geometry and look of the designed controls, and the window's own frame, size, place and icon.
 * The tests read widget properties after Open() and never call show(). Expected looks come from
 * the design table itself, while a few positions are written out in pixels to pin the conversion
 * from twips.
 */
#include "frmsetup_fixture.h"

#include "core/resources/frmsetup_design.h"
#include "qt/resources/pictures.h"
#include "qt/runtime/get_nearest_color.h"
#include "qt/setup/design_widgets.h"

#include <string_view>

namespace zomka {
namespace {

// The settings lines to store and what the dialog must then show; speed is the value of HScroll1
// and ghost the tick of CheckWaveObake.
struct Opening {
    const char* what;
    test::SettingLines file;
    int red, green, blue, speed;
    bool ghost;
};

TEST_F(FrmSetupTest, OpensWithTheStoredValuesOrTheDefaults)
{
    // A missing key takes its default alone, leaving the others as stored. ObakeFlg is inverted
    // against the tick: -1 or no key means off, while 0 and 1 both mean on. Values out of range
    // land on the nearest end, 300 on 255 and a speed of 0 on 1.
    const Opening cases[] = {
        { "no file", {}, 200, 200, 250, 150, false },
        { "some keys", { { "uGreen", "10" }, { "HSCROLL", "37" } }, 200, 10, 250, 37, false },
        { "every key",
            { { "HSCROLL", "1" }, { "uRed", "0" }, { "uGreen", "128" }, { "uBlue", "255" }, { "ObakeFlg", "-1" } }, 0,
            128, 255, 1, false },
        { "ghost mode on", { { "ObakeFlg", "0" } }, 200, 200, 250, 150, true },
        { "ghost flag 1 counts as on", { { "ObakeFlg", "1" } }, 200, 200, 250, 150, true },
        // the ranges' own cases are the settings'
        { "values beyond the bars' ends", { { "uRed", "300" }, { "HSCROLL", "0" } }, 255, 200, 250, 1, false },
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps a file written by an earlier case from supplying keys that this case leaves out.
        test::ResetScratch();
        Open(c.file);
        EXPECT_EQ(Bar("HScrollRed").value(), c.red);
        EXPECT_EQ(Bar("HScrollGreen").value(), c.green);
        EXPECT_EQ(Bar("HScrollBlue").value(), c.blue);
        EXPECT_EQ(Bar("HScroll1").value(), c.speed);
        EXPECT_EQ(LabelText("LabelRed"), QString::number(c.red));
        EXPECT_EQ(LabelText("LabelGreen"), QString::number(c.green));
        EXPECT_EQ(LabelText("LabelBlue"), QString::number(c.blue));
        EXPECT_EQ(LabelText("LabelScroll"), QString::number(c.speed));
        EXPECT_EQ(Find<QCheckBox>("CheckWaveObake").isChecked(), c.ghost);
        const QFrame& sample = Find<QFrame>("ColorSample");
        EXPECT_EQ(BackColor(sample), GetNearestColor(&sample, RGB(c.red, c.green, c.blue)));
    }
}

// The tick cannot tell 1 from 0, since both open as ghost mode on, so the number itself has to
// stay in Shared.ObakeFlag.
TEST_F(FrmSetupTest, KeepsTheStoredGhostFlagForSaving)
{
    Open({ { "ObakeFlg", "1" } });
    EXPECT_EQ(Shared.ObakeFlag, 1);
}

// Passes the length along because a string_view need not end in a null character.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Every control of the design is built, taking the focus as its kind does, in
// its design's font, colours and caption. One of each kind is placed here by
// its pixels on the test screen of 15 twips per pixel; the design's test has
// the others.
TEST_F(FrmSetupTest, BuildsEveryControlOfTheDesign)
{
    Open();
    // Pixels are twips divided by 15: for EXIT, 1560 / 15 = 104, 2760 / 15 = 184, 1215 / 15 = 81
    // and 375 / 15 = 25.
    const struct {
        const char* name;
        QRect pixels;
    } places[] = {
        { "EXIT", QRect(104, 184, 81, 25) },           // 1560, 2760, 1215, 375 twips
        { "LabelBlue", QRect(56, 120, 25, 17) },       // 840, 1800, 375, 255
        { "HScroll1", QRect(72, 160, 201, 18) },       // 1080, 2400, 3015, 270
        { "ColorSample", QRect(8, 88, 41, 49) },       // 120, 1320, 615, 735
        { "CheckWaveObake", QRect(160, 56, 113, 26) }, // 2400, 840, 1695, 390
    };
    for (const auto& place : places)
        EXPECT_EQ(Find<QWidget>(place.name).geometry(), place.pixels) << place.name;

    // Where the design names no font: a Japanese proportional sans at 9 points.
    const FontSpec formsDefault { "IPAPGothic", 9, false };
    for (const ControlDesign& design : FrmSetupControls) {
        SCOPED_TRACE(std::string(design.name));
        const QWidget& control = Find<QWidget>(std::string(design.name));
        const FontSpec font = design.font.value_or(formsDefault);
        // QFont::family() returns the family that was asked for, not the one matched, so this
        // holds even where the font is not installed.
        EXPECT_EQ(control.font().family(), Utf8(font.face));
        EXPECT_EQ(control.font().pointSizeF(), font.points);
        EXPECT_EQ(control.font().bold(), font.bold);
        // Compares two truths, so a control that takes the focus against its kind fails as well as
        // one that refuses it.
        EXPECT_EQ(control.focusPolicy() != Qt::NoFocus, TakesFocus(design.kind));
        // Colours are optional in the design; a control without one is not checked for it.
        if (design.backColour) {
            EXPECT_EQ(BackColor(control), *design.backColour);
        }
        if (design.foreColour) {
            // The role differs between widget classes, so the widget is asked which palette entry
            // its text uses.
            EXPECT_EQ(FromPixel(control.palette().color(control.foregroundRole()).rgb()), *design.foreColour);
        }
        // These four show their bar's number from the moment the dialog opens, so their design
        // caption is not expected.
        const bool showsAValue = design.name == "LabelRed" || design.name == "LabelGreen" || design.name == "LabelBlue"
            || design.name == "LabelScroll";
        if (design.kind == ControlKind::Label && !showsAValue) {
            EXPECT_EQ(Find<QLabel>(std::string(design.name)).text(), Utf8(design.caption));
        }
        if (design.kind == ControlKind::CommandButton || design.kind == ControlKind::CheckBox) {
            EXPECT_EQ(Find<QAbstractButton>(std::string(design.name)).text(), Utf8(design.caption));
        }
    }
}

// A fixed dialog frame with a caption, without close box or window menu,
// centred on the 640 x 480 test screen: (640 - 284) / 2 and (480 - 241) / 2.
TEST_F(FrmSetupTest, IsAFixedDialogInTheMiddleOfTheScreen)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("せっていがめん"));
    const Qt::WindowFlags flags = dialog->windowFlags();
    // The window type is a value within the masked bits, not a single flag, so it is compared
    // whole.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), QSize(284, 241));
    // The height leaves 239 pixels, half of which is 119.5; the expected top is 120, the half
    // rounded up.
    EXPECT_EQ(dialog->pos(), QPoint(178, 120));
    EXPECT_EQ(BackColor(*dialog), RGB(0, 0, 128));
    // Two null icons would give equal empty images, and the comparison below would prove nothing.
    ASSERT_FALSE(PictureIcon(Picture::GhostIcon).isNull());
    EXPECT_EQ(dialog->windowIcon().pixmap(32).toImage(), PictureIcon(Picture::GhostIcon).pixmap(32).toImage());
}

} // namespace
} // namespace zomka
