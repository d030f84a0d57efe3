#include "title2_window.h"

#include "core/title/title_place.h"

#include "qt/runtime/input_grab.h"
#include "qt/runtime/qt_rect.h"
#include "qt/resources/pictures.h"
#include "qt/resources/form_window.h"
#include "core/resources/title2_design.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace zomka {
namespace {

// Each pixel as a block of scale x scale device pixels: nothing blends.
QImage Scaled(const QImage& picture, const ScaledFrame& frame)
{
    QImage scaled = picture.scaled(picture.size() * frame.screen.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(frame.ratio);
    return scaled;
}

} // namespace

QRect TitleRect(const ScaledFrame& frame)
{
    return WindowRect(ToQRect(TitleLayoutOn(frame.screen).window).translated(frame.origin), frame.ratio);
}

Title2Window::Title2Window(const ScaledFrame& frame, std::function<void()> endSaver, Clock now)
    : frame_(frame)
    , endSaver_(std::move(endSaver))
    , now_(now)
    , picture_(Scaled(PictureImage(Title2Form.picture), frame))
    , session_(now_())
{
    ApplyWindowDesign(*this, Title2Form);
    setFocusPolicy(Qt::StrongFocus);

    // Built from the bottom of the stacking order up, so each frame covers
    // those with lower indices.
    const QRect frames = WindowRect(ToQRect(TitleLayoutOn(frame_.screen).frames), frame_.ratio);
    for (auto control = Title2Controls.rbegin(); control != Title2Controls.rend(); ++control) {
        if (control->kind != ControlKind::Image)
            continue;
        auto* image = new QLabel(this);
        image->setGeometry(frames);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setPixmap(QPixmap::fromImage(Scaled(PictureImage(control->picture), frame_)));
        image->setVisible(session_.Shown(control->arrayIndex));
        Image1.at(control->arrayIndex) = image;
    }

    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Title2Window::Timer1_Timer);
    Form_Load();
    WakeWhenDue();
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

// The session runs title2's procedures; the window shows what they left.
void Title2Window::Timer1_Timer()
{
    if (session_.Tick(now_())) {
        for (int k = 0; k < TitleFrameCount; ++k)
            Image1[k]->setVisible(session_.Shown(k));
        if (session_.Unloaded())
            close();
    }
    WakeWhenDue();
}

void Title2Window::WakeWhenDue()
{
    if (const std::optional<std::int64_t> due = session_.NextDueNs())
        Timer1.start(MillisecondsUntil(*due, now_()));
    else
        Timer1.stop();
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
