#include "title2_window.h"

#include "core/title/title_place.h"

#include "qt/runtime/input_grab.h"
#include "qt/resources/pictures.h"
#include "qt/resources/form_window.h"
#include "qt/resources/pixel_rect.h"
#include "core/resources/title2_design.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace zomka {
namespace {

// Read at compile time, so a design without the timer does not build.
constexpr ControlDesign Timer1Design = *FindControl(Title2Controls, "Timer1");

// Each pixel as a block of scale x scale device pixels: nothing blends.
QImage Scaled(const QImage& picture, const ScaledFrame& frame)
{
    QImage scaled = picture.scaled(picture.size() * frame.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(frame.ratio);
    return scaled;
}

} // namespace

QRect TitleRect(const ScreenMetrics& screen)
{
    const TitlePlace place = CentredTitle(screen, TitleSize.width(), TitleSize.height());
    return { place.left, place.top, place.width, place.height };
}

QRect TitleRect(const ScaledFrame& frame)
{
    return WindowRect(DeviceRect(frame, TitleRect(frame.screen)), frame.ratio);
}

Title2Window::Title2Window(const ScaledFrame& frame, std::function<void()> endSaver)
    : frame_(frame)
    , endSaver_(std::move(endSaver))
    , picture_(Scaled(PictureImage(Title2Form.picture), frame))
    , procedures_({ *this, Timer1, { &Image1[0], &Image1[1], &Image1[2], &Image1[3], &Image1[4] } })
{
    ApplyWindowDesign(*this, Title2Form);
    setFocusPolicy(Qt::StrongFocus);

    // Built from the bottom of the stacking order up, so each frame covers
    // those with lower indices.
    const ScreenMetrics& screen = frame_.screen;
    for (auto control = Title2Controls.rbegin(); control != Title2Controls.rend(); ++control) {
        if (control->kind != ControlKind::Image)
            continue;
        auto* image = new QLabel(this);
        image->setGeometry(
            WindowRect(ScaledRect(ToPixels(control->rect, screen.TwipsPerPixelX, screen.TwipsPerPixelY), frame_.scale),
                frame_.ratio));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setPixmap(QPixmap::fromImage(Scaled(PictureImage(control->picture), frame_)));
        image->setVisible(control->visible);
        Image1.at(control->arrayIndex).widget = image;
    }

    Timer1.timer.setTimerType(Qt::PreciseTimer);
    Timer1.timer.setInterval(Timer1Design.interval);
    connect(&Timer1.timer, &QTimer::timeout, this, [this] { procedures_.Timer1_Timer(); });
    Form_Load();
    Timer1.SetEnabled(Timer1Design.enabled);
}

void Title2Window::Form_Load()
{
    setGeometry(TitleRect(frame_));
    setFixedSize(size()); // a Wayland compositor floats a window of one size, and places it itself
}

void Title2Window::Form_KeyDown()
{
    endSaver_();
}

void Title2Window::QtImage::SetVisible(bool visible)
{
    widget->setVisible(visible);
}

// start() restarts a running timer, so the new interval counts from now.
void Title2Window::QtTimer::SetInterval(int milliseconds)
{
    if (timer.isActive())
        timer.start(milliseconds);
    else
        timer.setInterval(milliseconds);
}

void Title2Window::QtTimer::SetEnabled(bool enabled)
{
    if (enabled)
        timer.start();
    else
        timer.stop();
}

void Title2Window::Unload()
{
    close();
}

void Title2Window::keyPressEvent(QKeyEvent*)
{
    Form_KeyDown();
}

void Title2Window::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void Title2Window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TakeInput(*this); // a key anywhere ends the program; a click anywhere does nothing, here or elsewhere
}

} // namespace zomka
