#include "frmsetup_window.h"

#include "design_widgets.h"
#include "core/resources/frmsetup_design.h"
#include "core/resources/pixel_rect.h"
#include "core/runtime/twips.h"
#include "qt/resources/fonts.h"
#include "qt/resources/form_window.h"
#include "qt/runtime/app.h"
#include "qt/runtime/qt_rect.h"
#include "qt/runtime/screen.h"
#include "qt/setup/help_window.h"
#include "scroll_bar.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace zomka {

FrmSetupWindow::FrmSetupWindow()
    : procedures_({ *this, HScroll1, HScrollRed, HScrollGreen, HScrollBlue, LabelScroll, LabelRed, LabelGreen,
        LabelBlue, ColorSample, CheckWaveObake })
{
    // A fixed dialog frame with a caption; no control box, so no window menu
    // and no close box.
    ApplyWindowDesign(*this, FrmSetupForm);
    SetBackColor(*this, *FrmSetupForm.backColour);

    InstallFontSubstitutions();
    const ScreenMetrics screen = Screen();
    // The design's size is taken as the client area, so the authorship line
    // keeps the same margin below as the title band has above.
    setFixedSize(ToQRect(ToPixels(FrmSetupForm.rect, screen.TwipsPerPixelX, screen.TwipsPerPixelY)).size());
    BuildControls(*this, FrmSetupControls, screen);

    HScroll1.widget = Find<HScrollBar>("HScroll1");
    HScrollRed.widget = Find<HScrollBar>("HScrollRed");
    HScrollGreen.widget = Find<HScrollBar>("HScrollGreen");
    HScrollBlue.widget = Find<HScrollBar>("HScrollBlue");
    LabelScroll.widget = Find<QLabel>("LabelScroll");
    LabelRed.widget = Find<QLabel>("LabelRed");
    LabelGreen.widget = Find<QLabel>("LabelGreen");
    LabelBlue.widget = Find<QLabel>("LabelBlue");
    ColorSample.widget = Find<QFrame>("ColorSample");
    CheckWaveObake.widget = Find<QCheckBox>("CheckWaveObake");

    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        connect(button, &QPushButton::clicked, this,
            [this, name = button->objectName().toStdString()] { procedures_.Click(name); });
    }
    for (HScrollBar* bar : findChildren<HScrollBar*>(Qt::FindDirectChildrenOnly)) {
        connect(bar, &HScrollBar::raised, this,
            [this, name = bar->objectName().toStdString()](ScrollEvent event) { procedures_.Raise(name, event); });
    }

    Find<QPushButton>("EXIT")->setFocus();
    procedures_.Form_Load();
}

template <class Control>
Control* FrmSetupWindow::Find(const char* name) const
{
    return findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

ScreenMetrics FrmSetupWindow::Screen() const
{
    return zomka::Screen();
}

void FrmSetupWindow::Move(double left, double top)
{
    const ScreenMetrics screen = Screen();
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    move(origin.x() + TwipsToPixels(left, screen.TwipsPerPixelX),
        origin.y() + TwipsToPixels(top, screen.TwipsPerPixelY));
}

void FrmSetupWindow::Unload()
{
    close();
}

std::string FrmSetupWindow::AppPath() const
{
    return zomka::AppPath();
}

void FrmSetupWindow::Help(const std::string& helpFile, unsigned command, unsigned long data)
{
    WinHelp(this, helpFile, command, data);
}

// Window-modal and shown without a loop of its own: the dialog stays open
// behind it, and nothing waits for it to close.
void FrmSetupWindow::ShowSaveFailure(const std::string& message)
{
    auto* box
        = new QMessageBox(QMessageBox::Warning, windowTitle(), QString::fromStdString(message), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void FrmSetupWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On a bare X server no window manager hands out the keyboard.
    activateWindow();
}

} // namespace zomka
