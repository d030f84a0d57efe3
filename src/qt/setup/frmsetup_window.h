#pragma once
// The settings dialog on Qt: its controls built from the design table, their
// events wired to frmSetup's handlers.
#include "core/setup/frmsetup.h"
#include "setup_controls.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zomka {

class HScrollBar;

class FrmSetupWindow : public QWidget, private SetupDialog {
    Q_OBJECT
public:
    FrmSetupWindow(); // builds the controls, then loads

    frmSetup& procedures() { return procedures_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    template <class Control>
    Control* Find(const char* name) const;

    ScreenMetrics Screen() const override;
    void Move(double left, double top) override;
    void Unload() override;
    std::string AppPath() const override;
    void Help(const std::string& helpFile, unsigned command, unsigned long data) override;
    void ShowSaveFailure(const std::string& message) override;

    QtScrollBar HScroll1;
    QtScrollBar HScrollRed;
    QtScrollBar HScrollGreen;
    QtScrollBar HScrollBlue;
    QtLabel LabelScroll;
    QtLabel LabelRed;
    QtLabel LabelGreen;
    QtLabel LabelBlue;
    QtPictureBox ColorSample;
    QtCheckBox CheckWaveObake;
    frmSetup procedures_;
};

} // namespace zomka
