#include "frmsetup.h"

#include "controls.h"
#include "help_file_path.h"
#include "platform/app.h"
#include "platform/get_nearest_color.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/win_help.h"
#include "resources/art/pictures.h"
#include "resources/forms/design_text.h"
#include "resources/forms/fonts.h"
#include "resources/forms/form_window.h"
#include "resources/forms/frmsetup_design.h"
#include "resources/forms/pixel_rect.h"
#include "scroll_bar.h"
#include "startup/settings.h"
#include "startup/shared_values.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace zomka {
namespace {

// Window-modal and shown without a loop of its own: the dialog stays open
// behind it, and nothing waits for it to close.
void ShowSaveFailure(QWidget& dialog, const std::string& message)
{
    auto* box = new QMessageBox(
        QMessageBox::Warning, dialog.windowTitle(), QString::fromStdString(message), QMessageBox::Ok, &dialog);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

frmSetup::frmSetup()
{
    // A fixed dialog frame with a caption; no control box, so no window menu
    // and no close box.
    ApplyWindowDesign(*this, FrmSetupForm);
    SetBackColor(*this, *FrmSetupForm.backColour);

    InstallFontSubstitutions();
    const ScreenMetrics screen = Screen();
    // The design's size is taken as the client area, so the authorship line
    // keeps the same margin below as the title band has above.
    setFixedSize(ToPixels(FrmSetupForm.rect, screen.TwipsPerPixelX, screen.TwipsPerPixelY).size());
    BuildControls(*this, FrmSetupControls, screen);

    EXIT = Find<QPushButton>("EXIT");
    HELP = Find<QPushButton>("HELP");
    OK = Find<QPushButton>("OK");
    HScroll1 = Find<HScrollBar>("HScroll1");
    HScrollRed = Find<HScrollBar>("HScrollRed");
    HScrollGreen = Find<HScrollBar>("HScrollGreen");
    HScrollBlue = Find<HScrollBar>("HScrollBlue");
    LabelScroll = Find<QLabel>("LabelScroll");
    LabelRed = Find<QLabel>("LabelRed");
    LabelGreen = Find<QLabel>("LabelGreen");
    LabelBlue = Find<QLabel>("LabelBlue");
    ColorSample = Find<QFrame>("ColorSample");
    CheckWaveObake = Find<QCheckBox>("CheckWaveObake");

    connect(OK, &QPushButton::clicked, this, &frmSetup::OK_Click);
    connect(HELP, &QPushButton::clicked, this, &frmSetup::HELP_Click);
    connect(EXIT, &QPushButton::clicked, this, &frmSetup::EXIT_Click);
    // Qt moves the value while the thumb is dragged, so a drag runs both;
    // each pair does the same, so that costs nothing.
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmSetup::HScroll1_Change);
    connect(HScroll1, &QScrollBar::sliderMoved, this, &frmSetup::HScroll1_Scroll);
    connect(HScrollRed, &QScrollBar::valueChanged, this, &frmSetup::HScrollRed_Change);
    connect(HScrollRed, &QScrollBar::sliderMoved, this, &frmSetup::HScrollRed_Scroll);
    connect(HScrollGreen, &QScrollBar::valueChanged, this, &frmSetup::HScrollGreen_Change);
    connect(HScrollGreen, &QScrollBar::sliderMoved, this, &frmSetup::HScrollGreen_Scroll);
    connect(HScrollBlue, &QScrollBar::valueChanged, this, &frmSetup::HScrollBlue_Change);
    connect(HScrollBlue, &QScrollBar::sliderMoved, this, &frmSetup::HScrollBlue_Scroll);

    EXIT->setFocus();
    Form_Load();
}

template <class Control>
Control* frmSetup::Find(const char* name) const
{
    return findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void frmSetup::Form_Load()
{
    const ScreenMetrics screen = Screen();
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    const double top = (screen.Height - FrmSetupForm.rect.height) / 2;
    const double left = (screen.Width - FrmSetupForm.rect.width) / 2;
    move(origin.x() + TwipsToPixels(left, screen.TwipsPerPixelX),
        origin.y() + TwipsToPixels(top, screen.TwipsPerPixelY));

    // Stored values outside a bar's range are brought to its nearer end.
    HScrollRed->setValue(ReadClamped(uRed));
    HScrollRed_Scroll();
    HScrollGreen->setValue(ReadClamped(uGreen));
    HScrollGreen_Scroll();
    HScrollBlue->setValue(ReadClamped(uBlue));
    HScrollBlue_Scroll();
    HScroll1->setValue(ReadClamped(HSCROLL));
    HScroll1_Scroll();

    Shared.ObakeFlag = ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue);
    CheckWaveObake->setChecked(Shared.ObakeFlag != -1);

    helpFile_ = HelpFilePath(AppPath());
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
    ShowColour(*HScrollRed, *LabelRed);
}

void frmSetup::HScrollRed_Scroll()
{
    ShowColour(*HScrollRed, *LabelRed);
}

void frmSetup::HScrollGreen_Change()
{
    ShowColour(*HScrollGreen, *LabelGreen);
}

void frmSetup::HScrollGreen_Scroll()
{
    ShowColour(*HScrollGreen, *LabelGreen);
}

void frmSetup::HScrollBlue_Change()
{
    ShowColour(*HScrollBlue, *LabelBlue);
}

void frmSetup::HScrollBlue_Scroll()
{
    ShowColour(*HScrollBlue, *LabelBlue);
}

void frmSetup::OK_Click()
{
    Shared.RedValue = HScrollRed->value();
    Shared.GreenValue = HScrollGreen->value();
    Shared.BlueValue = HScrollBlue->value();
    Shared.ObakeFlag = CheckWaveObake->isChecked() ? 0 : -1;
    SettingsSave save;
    save.WriteSetting(HSCROLL.key, HScroll1->value());
    save.WriteSetting(uRed.key, Shared.RedValue);
    save.WriteSetting(uGreen.key, Shared.GreenValue);
    save.WriteSetting(uBlue.key, Shared.BlueValue);
    save.WriteSetting(ObakeFlg.key, Shared.ObakeFlag);
    const ProfileWriteResult saved = save.Commit();
    if (saved != ProfileWriteResult::Done)
        ShowSaveFailure(*this, SaveFailureMessage(saved));
}

void frmSetup::HELP_Click()
{
    WinHelp(this, helpFile_, HELP_INDEX, 0);
}

// Nothing is saved; start-up ends the program once the dialog is gone.
void frmSetup::EXIT_Click()
{
    close();
}

void frmSetup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On a bare X server no window manager hands out the keyboard.
    activateWindow();
}

void frmSetup::ShowSpeed()
{
    LabelScroll->setText(QString::number(HScroll1->value()));
}

// The preview always takes all three bars, whichever moved.
void frmSetup::ShowColour(const HScrollBar& bar, QLabel& valueLabel)
{
    const COLORREF wanted = RGB(HScrollRed->value(), HScrollGreen->value(), HScrollBlue->value());
    SetBackColor(*ColorSample, GetNearestColor(ColorSample, wanted));
    valueLabel.setText(QString::number(bar.value()));
}

} // namespace zomka
