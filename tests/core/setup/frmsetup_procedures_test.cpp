// The settings dialog's procedures over a stand-in control set: no toolkit,
// so the same test runs on Linux and under Wine.
#include "core/runtime/colour.h"
#include "core/setup/frmsetup.h"
#include "core/startup/settings.h"
#include "core/startup/shared_values.h"
#include "settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace zomka {
namespace {

struct Bar final : ScrollBarControl {
    int value = 0;
    int Value() const override { return value; }
    void SetValue(int v) override { value = v; }
};

struct Label final : LabelControl {
    // No bar's value reads like this, so a label that a load forgets to fill shows.
    std::string caption = "unset";
    void SetCaption(std::string_view utf8) override { caption = utf8; }
};

struct Check final : CheckBoxControl {
    bool checked = false;
    bool Value() const override { return checked; }
    void SetValue(bool c) override { checked = c; }
};

// A device of 5 bits per channel: the nearest colour drops the low three bits,
// so a preview that skips GetNearestColor shows.
struct Sample final : PictureBoxControl {
    // The top byte is set, which no colour from NearestColor has, so a preview that was not
    // painted cannot pass for one that was.
    COLORREF back = 0xFFFFFFFF;
    void SetBackColor(COLORREF colour) override { back = colour; }
    // For example 200, 200, 250 comes back as 200, 200, 248: 200 is a multiple of 8 already, 250
    // is not.
    COLORREF NearestColor(COLORREF wanted) const override { return wanted & 0xF8F8F8; }
};

// One call to Help with its arguments, comparable as a whole so that a test can check the list of
// calls at once.
struct HelpCall {
    std::string file;
    unsigned command;
    unsigned long data;
    bool operator==(const HelpCall&) const = default;
};

// Records what the form asks of its window instead of doing it. Moves, help calls and failures are
// lists, so a test can tell one call from two.
struct Dialog final : SetupDialog {
    ScreenMetrics screen { 800 * 12.0, 600 * 12.0, 12, 12 }; // 800 x 600 at 120 DPI
    std::vector<std::pair<double, double>> moves;
    bool unloaded = false;
    std::vector<HelpCall> help;
    std::vector<std::string> failures;

    ScreenMetrics Screen() const override { return screen; }
    void Move(double left, double top) override { moves.emplace_back(left, top); }
    void Unload() override { unloaded = true; }
    std::string AppPath() const override { return "/opt/zomka"; }
    void Help(const std::string& file, unsigned command, unsigned long data) override
    {
        help.push_back({ file, command, data });
    }
    void ShowSaveFailure(const std::string& message) override { failures.push_back(message); }
};

class FrmSetupProcedures : public testing::Test {
protected:
    void SetUp() override
    {
        test::ResetScratch();
        // Starts each test with an empty settings folder: a load then finds the defaults, and a
        // file found later was written by the test itself.
        fs::remove_all(SettingsFilePath().parent_path());
        fs::create_directories(SettingsFilePath().parent_path());
        // Shared is global, so a ghost flag loaded or saved by one test would otherwise reach the
        // next.
        Shared = SharedValues {};
    }
#ifdef _WIN32
    void TearDown() override
    {
        fs::remove_all(test::ScratchDir());
    }
#endif

    // The controls must stand before the form, which is built from them and works on these same
    // objects. Members are initialised in the order of their declaration.
    Dialog Me;
    Bar HScroll1, HScrollRed, HScrollGreen, HScrollBlue;
    Label LabelScroll, LabelRed, LabelGreen, LabelBlue;
    Sample ColorSample;
    Check CheckWaveObake;
    frmSetup form { { Me, HScroll1, HScrollRed, HScrollGreen, HScrollBlue, LabelScroll, LabelRed, LabelGreen, LabelBlue,
        ColorSample, CheckWaveObake } };
};

TEST_F(FrmSetupProcedures, LoadingCentresAndShowsTheStoredValuesInRange)
{
    struct Case {
        test::SettingLines stored;
        int red, green, blue, speed;
        bool ghost;
    };
    // The last case has no stored keys and so gives the defaults. The box is checked for a stored
    // flag of 0 and of 1, and unchecked for the default, -1.
    const Case cases[] = {
        { { { "uRed", "7" }, { "uGreen", "0" }, { "uBlue", "255" }, { "HSCROLL", "1" }, { "ObakeFlg", "0" } }, 7, 0,
            255, 1, true },
        // every bar read within its range (the ranges' own cases are the settings')
        { { { "uRed", "-5" }, { "uGreen", "300" }, { "uBlue", "256" }, { "HSCROLL", "0" }, { "ObakeFlg", "1" } }, 0,
            255, 255, 1, true },
        { {}, 200, 200, 250, 150, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::SettingsFileText(c.stored));
        test::WriteSettingsFile(c.stored);
        // The dialog is shared by the cases, so without this the count of moves would include the
        // earlier loads.
        Me.moves.clear();
        form.Form_Load();
        ASSERT_EQ(Me.moves.size(), 1u);
        // In twips, with a form of 4260 by 3615: (9600 - 4260) / 2 = 2670 and (7200 - 3615) / 2 =
        // 1792.5. The half is kept, as the positions are doubles.
        EXPECT_EQ(Me.moves[0], std::make_pair((800 * 12.0 - 4260) / 2, (600 * 12.0 - 3615) / 2));
        // In the second case -5 is read as 0, 300 and 256 as 255, and a speed of 0 as 1.
        EXPECT_EQ(HScrollRed.value, c.red);
        EXPECT_EQ(HScrollGreen.value, c.green);
        EXPECT_EQ(HScrollBlue.value, c.blue);
        EXPECT_EQ(HScroll1.value, c.speed);
        EXPECT_EQ(LabelRed.caption, std::to_string(c.red));
        EXPECT_EQ(LabelGreen.caption, std::to_string(c.green));
        EXPECT_EQ(LabelBlue.caption, std::to_string(c.blue));
        EXPECT_EQ(LabelScroll.caption, std::to_string(c.speed));
        // The defaults preview as 200, 200, 248, while the bars and labels keep the exact 250.
        EXPECT_EQ(ColorSample.back, RGB(c.red, c.green, c.blue) & 0xF8F8F8);
        EXPECT_EQ(CheckWaveObake.checked, c.ghost);
    }
    // kept as read (here the default), for a save that leaves the box alone
    EXPECT_EQ(Shared.ObakeFlag, -1);
}

TEST_F(FrmSetupProcedures, KeepsTheStoredGhostFlagAndBuildsTheHelpFile)
{
    // 1 checks the box just as 0 does, but a checked box is saved as 0. The flag must therefore be
    // kept as it was read, not worked out again from the box.
    test::WriteSettingsFile({ { "ObakeFlg", "1" } });
    form.Form_Load();
    EXPECT_EQ(Shared.ObakeFlag, 1);
#ifdef _WIN32
    // AppPath ends without a separator, so the form adds the platform's own before the file name.
    EXPECT_EQ(form.HelpFile(), "/opt/zomka\\zomkass1.hlp");
#else
    EXPECT_EQ(form.HelpFile(), "/opt/zomka/zomkass1.hlp");
#endif
}

// Each of a bar's two handlers shows that bar's value in its own label, and
// the preview the nearest colour of all three bars, whichever moved.
// Each bar's events, routed by the bar's name as the front ends route them.
TEST_F(FrmSetupProcedures, EachBarHandlerUpdatesItsLabelAndThePreview)
{
    // One event of one bar: the handler is a member pointer, so Change and Scroll go through the
    // same checks, and the label is the one that has to follow.
    struct Case {
        const char* control;
        void (frmSetup::*event)(std::string_view);
        Bar* bar;
        Label* label;
    };
    const Case cases[] = {
        { "HScrollRed", &frmSetup::Change, &HScrollRed, &LabelRed },
        { "HScrollRed", &frmSetup::Scroll, &HScrollRed, &LabelRed },
        { "HScrollGreen", &frmSetup::Change, &HScrollGreen, &LabelGreen },
        { "HScrollGreen", &frmSetup::Scroll, &HScrollGreen, &LabelGreen },
        { "HScrollBlue", &frmSetup::Change, &HScrollBlue, &LabelBlue },
        { "HScrollBlue", &frmSetup::Scroll, &HScrollBlue, &LabelBlue },
        { "HScroll1", &frmSetup::Change, &HScroll1, &LabelScroll },
        { "HScroll1", &frmSetup::Scroll, &HScroll1, &LabelScroll },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.event == &frmSetup::Change ? "_Change" : "_Scroll"));
        // Loading again puts the bars and labels back to the defaults 200, 200, 250 and 150. None
        // of them is 33, so a label that reads 33 got it from this case's event.
        form.Form_Load();
        const COLORREF before = ColorSample.back;
        c.bar->value = 33;
        (form.*c.event)(c.control);
        EXPECT_EQ(c.label->caption, "33");
        for (const Label* other : { &LabelScroll, &LabelRed, &LabelGreen, &LabelBlue }) {
            if (other != c.label) {
                EXPECT_NE(other->caption, "33");
            }
        }
        // With red at 33 the preview is 32, 200, 248, as 33 loses its lowest bit.
        const COLORREF preview = RGB(HScrollRed.value, HScrollGreen.value, HScrollBlue.value) & 0xF8F8F8;
        // The speed bar is no part of the colour, so its events must leave the preview as the load
        // painted it.
        EXPECT_EQ(ColorSample.back, c.bar == &HScroll1 ? before : preview);
    }
}

// The buttons by name; an event a control does not have does nothing.
TEST_F(FrmSetupProcedures, ClicksReachTheirButtonsAndOtherEventsNothing)
{
    form.Form_Load();
    // The bar moves without an event, so its label still says 200. Were a click on the bar taken
    // for a change, the label would turn to 33.
    HScrollRed.value = 33;
    form.Click("HScrollRed");
    form.Change("OK");
    form.Scroll("LabelRed");
    form.Click("NoSuchControl");
    EXPECT_NE(LabelRed.caption, "33");
    // Change on the OK button must not save. The load itself writes no file either, or this would
    // fail.
    EXPECT_FALSE(fs::exists(SettingsFilePath()));
    EXPECT_TRUE(Me.help.empty());

    form.Click("HELP");
    EXPECT_EQ(Me.help.size(), 1u);
    form.Click("OK");
    EXPECT_TRUE(fs::exists(SettingsFilePath()));
    // OK saves and leaves the dialog open; EXIT is what unloads it.
    EXPECT_FALSE(Me.unloaded);
    form.Click("EXIT");
    EXPECT_TRUE(Me.unloaded);
}

// A save goes to two places, the settings file and the shared values, and both are checked.
TEST_F(FrmSetupProcedures, SavingWritesTheFiveKeysFromTheControls)
{
    form.Form_Load();
    HScrollRed.value = 12;
    HScrollGreen.value = 34;
    HScrollBlue.value = 56;
    HScroll1.value = 789;
    CheckWaveObake.checked = true;
    form.OK_Click();
    // Compared byte for byte, so the order of the keys and the line ends count as well. The
    // checked box is written as 0.
    EXPECT_EQ(test::ReadBytes(SettingsFilePath()),
        test::SettingsFileText(
            { { "HSCROLL", "789" }, { "uRed", "12" }, { "uGreen", "34" }, { "uBlue", "56" }, { "ObakeFlg", "0" } }));
    EXPECT_EQ(Shared.RedValue, 12);
    EXPECT_EQ(Shared.GreenValue, 34);
    EXPECT_EQ(Shared.BlueValue, 56);
    EXPECT_EQ(Shared.ObakeFlag, 0);
    EXPECT_TRUE(Me.failures.empty());
    EXPECT_FALSE(Me.unloaded);

    // Clearing the box and saving again must replace the flag in the file and in the shared
    // values: unchecked is -1, not 1 or an absent key.
    CheckWaveObake.checked = false;
    form.OK_Click();
    EXPECT_EQ(Shared.ObakeFlag, -1);
    EXPECT_NE(test::ReadBytes(SettingsFilePath()).find("ObakeFlg=-1\r\n"), std::string::npos);
}

// A folder where the file should be: the save cannot replace it.
TEST_F(FrmSetupProcedures, AFailedSaveIsSaidAndTheDialogStays)
{
    form.Form_Load();
    // Made after the load, so that the save is the step that meets the folder.
    fs::create_directories(SettingsFilePath());
    form.OK_Click();
    ASSERT_EQ(Me.failures.size(), 1u);
    // The message must be the one for this cause, so the form has to pass on the result of the
    // write, not just that it failed.
    EXPECT_EQ(Me.failures[0], SaveFailureMessage(ProfileWriteResult::NotAFile));
    EXPECT_FALSE(Me.unloaded);
    // The failed save must leave what stood in its way as it was.
    EXPECT_TRUE(fs::is_directory(SettingsFilePath()));
}

TEST_F(FrmSetupProcedures, HelpShowsTheContentsAndReturnUnloadsWithoutSaving)
{
    form.Form_Load();
    form.HELP_Click();
    EXPECT_EQ(Me.help, (std::vector<HelpCall> { { form.HelpFile(), 3, 0 } }));
    EXPECT_FALSE(Me.unloaded);
    // A changed bar gives EXIT something to lose: with no file there afterwards, the change was
    // dropped and not saved on the way out.
    HScrollRed.value = 1;
    form.EXIT_Click();
    EXPECT_TRUE(Me.unloaded);
    EXPECT_FALSE(fs::exists(SettingsFilePath()));
}

} // namespace
} // namespace zomka
