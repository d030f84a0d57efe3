/*
 * Handles the arrow, page and end keys itself, and paints the stock bar with a focus frame added
 * on top.
 */
#include "scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

namespace zomka {

HScrollBar::HScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSingleStep(1);
    // The page step also sets the thumb's length against the range, so a larger one would lengthen
    // the thumb.
    setPageStep(1);
}

void HScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    default:
        // QScrollBar's own handler is bypassed, so its other key bindings stay out; QWidget's
        // leaves the event ignored and the parent gets it.
        QWidget::keyPressEvent(event);
    }
}

// The focused bar shows a focus frame on its thumb, as no style draws one.
void HScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionSlider slider;
    initStyleOption(&slider);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame lies two pixels inside the thumb on each side: a thumb of 16 by 16 gets one of 12
    // by 12.
    focus.rect = style()
                     ->subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarSlider, this)
                     .adjusted(2, 2, -2, -2);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

} // namespace zomka
