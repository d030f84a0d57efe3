#pragma once
// The settings dialog's procedures: the speed, the backdrop colour with its
// preview, ghost mode; saving to the settings file and the help. They know no
// toolkit: each toolkit's dialog builds the controls from the design table and
// wires their events to these handlers.
#include "core/runtime/form_controls.h"
#include "core/runtime/screen_metrics.h"
#include "core/runtime/scroll_bar_model.h"

#include <string>
#include <string_view>

namespace zomka {

// The dialog's window, beyond what every form has. Positions are in twips
// from the primary screen's top-left corner, as the forms run time keeps them.
class SetupDialog : public FormControl {
public:
    virtual ScreenMetrics Screen() const = 0; // the primary screen
    virtual void Move(double left, double top) = 0;
    virtual std::string AppPath() const = 0; // the folder of the program's own file
    // WinHelp with the dialog's window.
    virtual void Help(const std::string& helpFile, unsigned command, unsigned long data) = 0;
    // A failed save is said in a message box over the dialog, which stays open.
    virtual void ShowSaveFailure(const std::string& message) = 0;

protected:
    ~SetupDialog() = default;
};

struct FrmSetupControlSet {
    SetupDialog& Me;
    ScrollBarControl& HScroll1;
    ScrollBarControl& HScrollRed;
    ScrollBarControl& HScrollGreen;
    ScrollBarControl& HScrollBlue;
    LabelControl& LabelScroll;
    LabelControl& LabelRed;
    LabelControl& LabelGreen;
    LabelControl& LabelBlue;
    PictureBoxControl& ColorSample;
    CheckBoxControl& CheckWaveObake;
};

class frmSetup {
public:
    explicit frmSetup(const FrmSetupControlSet& controls)
        : c(controls)
    {
    }

    void Form_Load();
    void HScroll1_Change();
    void HScroll1_Scroll();
    void HScrollRed_Change();
    void HScrollRed_Scroll();
    void HScrollGreen_Change();
    void HScrollGreen_Scroll();
    void HScrollBlue_Change();
    void HScrollBlue_Scroll();
    void OK_Click();
    void HELP_Click();
    void EXIT_Click();

    // A control's event by the control's name in the design: each front end
    // routes its controls' events through these, so which procedure answers
    // which control is said once. A control without that event does nothing.
    void Change(std::string_view control);
    void Scroll(std::string_view control);
    void Click(std::string_view control);
    // The event a bar's model answered a request with.
    void Raise(std::string_view control, ScrollEvent event);

    // The help-file setting, built at load.
    const std::string& HelpFile() const { return helpFile_; }

private:
    void ShowSpeed();
    void ShowColour(const ScrollBarControl& bar, LabelControl& valueLabel);

    FrmSetupControlSet c;
    std::string helpFile_;
};

} // namespace zomka
