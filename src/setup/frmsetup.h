#pragma once
// The settings dialog: the speed, the backdrop colour with its preview, ghost
// mode; saving to the settings file and the help. Its controls come from the
// design table; the handlers here are all its behaviour.
#include <QWidget>

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zomka {

class HScrollBar;

class frmSetup : public QWidget {
    Q_OBJECT
public:
    frmSetup(); // builds the controls, then loads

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

    // The help-file setting, built at load.
    const std::string& HelpFile() const { return helpFile_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    template <class Control>
    Control* Find(const char* name) const;
    void ShowSpeed();
    void ShowColour(const HScrollBar& bar, QLabel& valueLabel);

    QPushButton* EXIT = nullptr;
    QPushButton* HELP = nullptr;
    QPushButton* OK = nullptr;
    HScrollBar* HScroll1 = nullptr;
    HScrollBar* HScrollRed = nullptr;
    HScrollBar* HScrollGreen = nullptr;
    HScrollBar* HScrollBlue = nullptr;
    QLabel* LabelScroll = nullptr;
    QLabel* LabelRed = nullptr;
    QLabel* LabelGreen = nullptr;
    QLabel* LabelBlue = nullptr;
    QFrame* ColorSample = nullptr;
    QCheckBox* CheckWaveObake = nullptr;
    std::string helpFile_;
};

} // namespace zomka
