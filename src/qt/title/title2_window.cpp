/*
 * Shows the title card as a fixed-size, frameless window that keeps its own copy of the card's
 * pixels. Show fills that copy and asks for a repaint, and paintEvent draws from it alone, so the
 * caller's surface is not needed afterwards. Key presses are passed to the run, which decides what
 * follows.
 */
#include "title2_window.h"

#include "core/resources/title2_design.h"
#include "core/title/title_place.h"
#include "qt/resources/form_window.h"
#include "qt/runtime/input_grab.h"
#include "qt/runtime/qt_rect.h"

#include <QPainter>

#include <cstring>

namespace zomka {

QRect TitleRect(const ScaledFrame& frame)
{
    return WindowRect(ToQRect(TitleLayoutOn(frame.screen).window).translated(frame.origin), frame.ratio);
}

Title2Window::Title2Window(const ScaledFrame& frame, SaverRun& run)
    : frame_(frame)
    , run_(run)
{
    ApplyWindowDesign(*this, Title2Form);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    Form_Load();
}

void Title2Window::Form_Load()
{
    setGeometry(TitleRect(frame_));
    setFixedSize(size()); // a Wayland compositor floats a window of one size, and places it itself
}

void Title2Window::Form_KeyDown()
{
    run_.Key();
}

void Title2Window::Show(const Surface& card)
{
    if (card_.width() != card.width || card_.height() != card.height) {
        card_ = QImage(card.width, card.height, QImage::Format_RGB32);
        // With a ratio of 2, a card 600 pixels wide is drawn 300 units wide, one card pixel to
        // each screen pixel.
        card_.setDevicePixelRatio(frame_.ratio);
    }
    // Copied row by row, since the two images may pad their rows differently.
    for (int y = 0; y < card.height; ++y)
        std::memcpy(card_.scanLine(y), card.row(y), sizeof(std::uint32_t) * card.width);
    update();
}

void Title2Window::keyPressEvent(QKeyEvent*)
{
    Form_KeyDown();
}

void Title2Window::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, card_);
}

void Title2Window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TakeInput(*this); // a key anywhere ends the program; a click anywhere does nothing, here or elsewhere
}

} // namespace zomka
