#include "title2.h"

#include "title_place.h"

#include "platform/input_grab.h"
#include "resources/art/pictures.h"
#include "resources/forms/form_window.h"
#include "resources/forms/pixel_rect.h"
#include "resources/forms/title2_design.h"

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

title2::title2(const ScaledFrame& frame, std::function<void()> endSaver)
    : frame_(frame)
    , endSaver_(std::move(endSaver))
    , picture_(Scaled(PictureImage(Title2Form.picture), frame))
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
        Image1.at(control->arrayIndex) = image;
    }

    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(Timer1Design.interval);
    connect(&Timer1, &QTimer::timeout, this, &title2::Timer1_Timer);
    Form_Load();
    if (Timer1Design.enabled)
        Timer1.start();
}

void title2::Form_Load()
{
    setGeometry(TitleRect(frame_));
    setFixedSize(size()); // a Wayland compositor floats a window of one size, and places it itself
}

void title2::Form_KeyDown()
{
    endSaver_();
}

void title2::Timer1_Timer()
{
    const TitleAction action = timeline_.Tick();
    if (action.reveal)
        Image1.at(*action.reveal)->show();
    // start() restarts a running timer, so the new interval counts from now.
    if (action.interval)
        Timer1.start(*action.interval);
    if (action.unload) {
        Timer1.stop();
        close();
    }
}

void title2::keyPressEvent(QKeyEvent*)
{
    Form_KeyDown();
}

void title2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void title2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TakeInput(*this); // a key anywhere ends the program; a click anywhere does nothing, here or elsewhere
}

} // namespace zomka
