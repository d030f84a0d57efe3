/*
 * Runs the settings dialog: an event arrives as a control's name, is looked up in a table of
 * member pointers, and the procedure found there is called. Loading centres the dialog and fills
 * the controls from the stored settings; after that the controls hold the values being edited, and
 * the bars' procedures only refresh captions and the colour preview. Accepting copies the controls
 * into the shared values and the settings in one commit, so Form_Load has to run before any click
 * is answered.
 */
#include "frmsetup.h"

#include "core/resources/frmsetup_design.h"
#include "core/runtime/colour.h"
#include "core/runtime/help_command.h"
#include "core/startup/settings.h"
#include "core/startup/shared_values.h"
#include "help_file_path.h"

namespace zomka {
namespace {

struct BarEvents {
    std::string_view control;
    void (frmSetup::*change)();
    void (frmSetup::*scroll)();
};

constexpr BarEvents Bars[] = {
    { "HScroll1", &frmSetup::HScroll1_Change, &frmSetup::HScroll1_Scroll },
    { "HScrollRed", &frmSetup::HScrollRed_Change, &frmSetup::HScrollRed_Scroll },
    { "HScrollGreen", &frmSetup::HScrollGreen_Change, &frmSetup::HScrollGreen_Scroll },
    { "HScrollBlue", &frmSetup::HScrollBlue_Change, &frmSetup::HScrollBlue_Scroll },
};

struct ButtonEvent {
    std::string_view control;
    void (frmSetup::*click)();
};

constexpr ButtonEvent Buttons[] = {
    { "OK", &frmSetup::OK_Click },
    { "HELP", &frmSetup::HELP_Click },
    { "EXIT", &frmSetup::EXIT_Click },
};

// The lookup returns a pointer into the table, valid for the whole run because both tables are
// constants. The null at the end is cast to the entry's pointer type, since a bare nullptr gives
// the deduced return type nothing to match.
template <class Events>
const auto* Named(const Events& events, std::string_view control)
{
    for (const auto& event : events) {
        if (event.control == control)
            return &event;
    }
    return static_cast<decltype(&events[0])>(nullptr);
}

} // namespace

void frmSetup::Change(std::string_view control)
{
    if (const BarEvents* bar = Named(Bars, control))
        (this->*bar->change)();
}

void frmSetup::Scroll(std::string_view control)
{
    if (const BarEvents* bar = Named(Bars, control))
        (this->*bar->scroll)();
}

void frmSetup::Click(std::string_view control)
{
    if (const ButtonEvent* button = Named(Buttons, control))
        (this->*button->click)();
}

void frmSetup::Raise(std::string_view control, ScrollEvent event)
{
    // Any other event value runs nothing, so a request that left the bar as it was can be passed
    // in too.
    if (event == ScrollEvent::Change)
        Change(control);
    else if (event == ScrollEvent::Scroll)
        Scroll(control);
}

void frmSetup::Form_Load()
{
    const ScreenMetrics screen = c.Me.Screen();
    const double top = (screen.Height - FrmSetupForm.rect.height) / 2;
    const double left = (screen.Width - FrmSetupForm.rect.width) / 2;
    c.Me.Move(left, top);

    // Stored values outside a bar's range are brought to its nearer end.
    c.HScrollRed.SetValue(ReadClamped(uRed));
    HScrollRed_Scroll();
    c.HScrollGreen.SetValue(ReadClamped(uGreen));
    HScrollGreen_Scroll();
    c.HScrollBlue.SetValue(ReadClamped(uBlue));
    // The preview mixes all three bars, so this is the first call that shows the complete stored
    // colour.
    HScrollBlue_Scroll();
    c.HScroll1.SetValue(ReadClamped(HSCROLL));
    HScroll1_Scroll();

    // Only -1 leaves the box unticked; a stored 5, say, ticks it, and OK_Click then writes 0.
    Shared.ObakeFlag = ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue);
    c.CheckWaveObake.SetValue(Shared.ObakeFlag != -1);

    helpFile_ = HelpFilePath(c.Me.AppPath());
}

void frmSetup::HScroll1_Change()
{
    ShowSpeed();
}

void frmSetup::HScroll1_Scroll()
{
    ShowSpeed();
}

void frmSetup::HScrollRed_Change()
{
    ShowColour(c.HScrollRed, c.LabelRed);
}

void frmSetup::HScrollRed_Scroll()
{
    ShowColour(c.HScrollRed, c.LabelRed);
}

void frmSetup::HScrollGreen_Change()
{
    ShowColour(c.HScrollGreen, c.LabelGreen);
}

void frmSetup::HScrollGreen_Scroll()
{
    ShowColour(c.HScrollGreen, c.LabelGreen);
}

void frmSetup::HScrollBlue_Change()
{
    ShowColour(c.HScrollBlue, c.LabelBlue);
}

void frmSetup::HScrollBlue_Scroll()
{
    ShowColour(c.HScrollBlue, c.LabelBlue);
}

void frmSetup::OK_Click()
{
    // The shared values change before the commit and are not rolled back if it fails. The speed
    // goes to the settings alone.
    Shared.RedValue = c.HScrollRed.Value();
    Shared.GreenValue = c.HScrollGreen.Value();
    Shared.BlueValue = c.HScrollBlue.Value();
    Shared.ObakeFlag = c.CheckWaveObake.Value() ? 0 : -1;
    SettingsSave save;
    save.WriteSetting(HSCROLL.key, c.HScroll1.Value());
    save.WriteSetting(uRed.key, Shared.RedValue);
    save.WriteSetting(uGreen.key, Shared.GreenValue);
    save.WriteSetting(uBlue.key, Shared.BlueValue);
    save.WriteSetting(ObakeFlg.key, Shared.ObakeFlag);
    const ProfileWriteResult saved = save.Commit();
    if (saved != ProfileWriteResult::Done)
        c.Me.ShowSaveFailure(SaveFailureMessage(saved));
}

void frmSetup::HELP_Click()
{
    c.Me.Help(helpFile_, HELP_INDEX, 0);
}

// Nothing is saved; start-up ends the program once the dialog is gone.
void frmSetup::EXIT_Click()
{
    c.Me.Unload();
}

void frmSetup::ShowSpeed()
{
    c.LabelScroll.SetCaption(std::to_string(c.HScroll1.Value()));
}

// The preview always takes all three bars, whichever moved.
void frmSetup::ShowColour(const ScrollBarControl& bar, LabelControl& valueLabel)
{
    const COLORREF wanted = RGB(c.HScrollRed.Value(), c.HScrollGreen.Value(), c.HScrollBlue.Value());
    // The sample shows what NearestColor returns, while OK_Click stores the bars' own numbers, so
    // the two can differ.
    c.ColorSample.SetBackColor(c.ColorSample.NearestColor(wanted));
    valueLabel.SetCaption(std::to_string(bar.Value()));
}

} // namespace zomka
