#include "scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

#include <optional>

namespace zomka {
namespace {

// Qt's action as the model's request. Qt has already moved the slider's
// position where it would go: that is where a dragged thumb, or the wheel
// turned by Qt's own lines, puts the value.
std::optional<ScrollRequest> RequestFor(int action, bool dragging)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollRequest::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollRequest::LineRight;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollRequest::PageLeft;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollRequest::PageRight;
    case QAbstractSlider::SliderToMinimum:
        return ScrollRequest::ToMin;
    case QAbstractSlider::SliderToMaximum:
        return ScrollRequest::ToMax;
    case QAbstractSlider::SliderMove:
        return dragging ? ScrollRequest::Track : ScrollRequest::Set;
    }
    return std::nullopt;
}

std::optional<ScrollKey> KeyFor(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return ScrollKey::Left;
    case Qt::Key_Right:
        return ScrollKey::Right;
    case Qt::Key_Up:
        return ScrollKey::Up;
    case Qt::Key_Down:
        return ScrollKey::Down;
    case Qt::Key_PageUp:
        return ScrollKey::PageUp;
    case Qt::Key_PageDown:
        return ScrollKey::PageDown;
    case Qt::Key_Home:
        return ScrollKey::Home;
    case Qt::Key_End:
        return ScrollKey::End;
    }
    return std::nullopt;
}

} // namespace

HScrollBar::HScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt sizes the thumb by the page step and turns the wheel by the single one.
    const ScrollBarModel steps;
    setSingleStep(steps.SmallChange);
    setPageStep(steps.LargeChange);
    connect(this, &QAbstractSlider::actionTriggered, this, &HScrollBar::OnAction);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { Request(ScrollRequest::Release, sliderPosition()); });
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (!answering_)
            emit raised(ScrollEvent::Change);
    });
}

void HScrollBar::Request(ScrollRequest request, int position)
{
    ScrollBarModel bar { .Min = minimum(), .Max = maximum(), .Value = value() };
    const ScrollEvent event = bar.Answer(request, position);
    answering_ = true;
    setValue(bar.Value);
    answering_ = false;
    emit raised(event);
}

// Runs before Qt applies the action, which then finds the value in place.
void HScrollBar::OnAction(int action)
{
    if (const std::optional<ScrollRequest> request = RequestFor(action, isSliderDown()))
        Request(*request, sliderPosition());
}

void HScrollBar::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<ScrollKey> key = KeyFor(event->key()))
        Request(RequestForKey(*key));
    else
        QWidget::keyPressEvent(event);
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
