/*
 * Turns a form's design table into live Qt widgets. BuildControls walks the table once, has
 * MakeWidget pick a maker by kind, then lays the common properties over the result: name, style,
 * palette, geometry, font, colours and state. Widgets that can take the focus are collected with
 * their tab index and chained by SetTabOrder after the loop. The form is the parent of what is
 * built, and FrmSetupWindow finds the widgets again by object name.
 */
#include "design_widgets.h"

#include "qt/runtime/qt_rect.h"
#include "qt/resources/design_text.h"
#include "qt/resources/fonts.h"
#include "core/resources/pixel_rect.h"
#include "scroll_bar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>

#include <algorithm>
#include <vector>

namespace zomka {
namespace {

QColor Colour(COLORREF colour)
{
    return QColor::fromRgb(ToPixel(colour));
}

// Sets two text roles because a label reads WindowText and a push button ButtonText. It edits a
// copy of the control's current palette, so the other colours survive.
void SetForeColor(QWidget& control, COLORREF colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, Colour(colour));
    palette.setColor(QPalette::ButtonText, Colour(colour));
    control.setPalette(palette);
}

QWidget* MakeLabel(const ControlDesign& design, QWidget& form)
{
    auto* label = new QLabel(DesignText(design.caption), &form);
    // Any alignment but Centre goes left, and the top flag replaces QLabel's own vertical
    // centring.
    label->setAlignment(Qt::AlignTop | (design.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QWidget* MakeCommandButton(const ControlDesign& design, QWidget& form)
{
    auto* button = new QPushButton(DesignText(design.caption), &form);
    // No button answers Enter or Escape for the dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QWidget* MakeScrollBar(const ControlDesign& design, QWidget& form)
{
    auto* bar = new HScrollBar(&form);
    // The range goes first because setValue clamps to it: within Qt's starting range of 0 to 99, a
    // value of 200 would become 99.
    bar->setRange(design.min, design.max);
    bar->setValue(design.value);
    return bar;
}

QWidget* MakeCheckBox(const ControlDesign& design, QWidget& form)
{
    auto* box = new QCheckBox(DesignText(design.caption), &form);
    box->setChecked(design.value != 0);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

QWidget* MakePictureBox(const ControlDesign& design, QWidget& form)
{
    auto* box = new QFrame(&form);
    if (design.border) {
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setLineWidth(1);
    }
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

QWidget* MakeWidget(const ControlDesign& design, QWidget& form)
{
    switch (design.kind) {
    case ControlKind::Label:
        return MakeLabel(design, form);
    case ControlKind::CommandButton:
        return MakeCommandButton(design, form);
    case ControlKind::HScrollBar:
        return MakeScrollBar(design, form);
    case ControlKind::CheckBox:
        return MakeCheckBox(design, form);
    case ControlKind::PictureBox:
        return MakePictureBox(design, form);
    // Neither kind gets a widget, so both reach the null return, which BuildControls skips.
    case ControlKind::Timer:
    case ControlKind::Image:
        break;
    }
    return nullptr;
}

// Bevelled grey buttons and bars with arrow boxes, as on the original platform.
QStyle* ControlStyle()
{
    // One style object is shared by the controls: setStyle does not take ownership, so no widget
    // deletes it.
    static QStyle* const style = QStyleFactory::create(QStringLiteral("Windows"));
    return style;
}

// The original platform's default system colours: what a control shows where
// its design gives no colour.
QPalette SystemPalette()
{
    const QColor black(0, 0, 0), white(255, 255, 255), grey(192, 192, 192), darkGrey(128, 128, 128);
    // The arguments go by position: window text, button, light, dark, mid, text, bright text,
    // base, window.
    QPalette palette(black, grey, white, darkGrey, darkGrey, black, white, white, grey);
    palette.setColor(QPalette::Midlight, grey);
    palette.setColor(QPalette::Shadow, black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, white);
    return palette;
}

void SetTabOrder(std::vector<std::pair<int, QWidget*>> focusable)
{
    std::ranges::sort(focusable, {}, &std::pair<int, QWidget*>::first);
    // Links neighbours after the sort, so indexes 3, 1, 2 give 1 to 2, then 2 to 3; with no entry
    // or just one the loop does nothing.
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
}

} // namespace

void BuildControls(QWidget& form, std::span<const ControlDesign> controls, const ScreenMetrics& screen)
{
    std::vector<std::pair<int, QWidget*>> focusable;
    for (const ControlDesign& design : controls) {
        QWidget* control = MakeWidget(design, form);
        if (!control)
            continue;
        control->setObjectName(DesignText(design.name));
        control->setStyle(ControlStyle());
        // Comes before the design's colours, which are edits to this palette; set later, it would
        // wipe them out.
        control->setPalette(SystemPalette());
        control->setGeometry(ToQRect(ToPixels(design.rect, screen.TwipsPerPixelX, screen.TwipsPerPixelY)));
        control->setFont(ControlFont(design));
        if (design.backColour)
            SetBackColor(*control, *design.backColour);
        if (design.foreColour)
            SetForeColor(*control, *design.foreColour);
        control->setEnabled(design.enabled);
        control->setHidden(!design.visible);
        if (TakesFocus(design.kind) && design.tabIndex)
            focusable.emplace_back(*design.tabIndex, control);
    }
    SetTabOrder(std::move(focusable));
}

// Buttons and check boxes fill with the Button role, the rest with Window.
void SetBackColor(QWidget& control, COLORREF colour)
{
    QPalette palette = control.palette();
    palette.setColor(control.backgroundRole(), Colour(colour));
    control.setPalette(palette);
    // Without this a label would let the form show through its rectangle.
    control.setAutoFillBackground(true);
}

COLORREF BackColor(const QWidget& control)
{
    // Reads the role SetBackColor writes, so a colour set there is the one found here.
    return FromPixel(control.palette().color(control.backgroundRole()).rgb());
}

} // namespace zomka
