#include "form1.h"

#include "core/runtime/colour.h"
#include "qt/runtime/get_nearest_color.h"
#include "qt/runtime/input_grab.h"
#include "qt/runtime/qt_rect.h"
#include "qt/runtime/window_pos.h"
#include "qt/resources/pictures.h"
#include "core/resources/form1_design.h"
#include "qt/resources/form_window.h"
#include "backing_store.h"
#include "image_surface.h"
#include "core/startup/run_options.h"
#include "core/startup/shared_values.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

namespace zomka {
namespace {

// Read at compile time, so a design without the sheet does not build.
constexpr ControlDesign SnowDataDesign = *FindControl(Form1Controls, "SnowData");

} // namespace

Form1::Form1(RandomSource& random, std::function<void()> endSaver, const FormPlace& place, Clock now)
    : random_(random)
    , endSaver_(std::move(endSaver))
    , place_(place)
    , now_(now)
    , SnowData(PictureImage(SnowDataDesign.picture))
{
    ApplyWindowDesign(*this, Form1Form);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Form_Load();
}

void Form1::Form_Load()
{
    // A child of a host's window asks no window manager for anything.
    if (!place_.inHost)
        SetWindowPos(this, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    setGeometry(CoveredRect(place_));
    if (!place_.inHost)
        setWindowState(Qt::WindowFullScreen);

    backColor_ = GetNearestColor(this, RGB(Shared.RedValue, Shared.GreenValue, Shared.BlueValue));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(ToPixel(backColor_)));
    setPalette(palette);

    // The settings are read before the parade starts, so it starts knowing
    // its mode; neither read draws a random number, so every figure starts
    // where it would have. This run's options win over the file.
    Shared.ObakeFlag = ObakeFlagOfThisRun();
    Shared.GhostMode = Shared.ObakeFlag == 0;
    const int interval = TickOfThisRun();

    // The start positions and the walking cycle; Timer1 starts with them.
    session_.emplace(SaverLook { SurfaceOf(SnowData), ToPixel(backColor_), Shared.GhostMode, interval }, random_,
        ShapeOf(place_), now_());
    WakeWhenDue();
}

SaverShape Form1::ShapeOf(const FormPlace& place) const
{
    return { width() * ratio(), height() * ratio(), place.frame.screen.scale, ParadeAreaOf(place) };
}

void Form1::Reshape(const FormPlace& place)
{
    place_ = place;
    setGeometry(CoveredRect(place_));
    session_->Reshape(ShapeOf(place_));
    update();
}

void Form1::SetHostShowing(bool showing)
{
    hostShowing_ = showing;
    TickWhileSeen();
}

// What ends the saver is decided once for every front end, in the session.
void Form1::Form_KeyDown()
{
    if (session_->Key())
        endSaver_();
}

void Form1::Form_MouseDown()
{
    if (session_->Button())
        endSaver_();
}

void Form1::Form_MouseMove(double X, double Y)
{
    if (session_->Move(X * ratio(), Y * ratio(), now_()))
        endSaver_();
}

// Only what the ticks changed is repainted: the figures' old and new places.
// The paint draws the frame there; nothing else keeps its pixels.
void Form1::Timer1_Timer()
{
    const std::int64_t now = now_();
    const SaverSession::Ticked ticked = session_->Tick(now);
    if (place_.primary)
        tickCounter_.Count(ticked.ticks, now);
    for (const PixelRect& r : ticked.changed)
        update(WindowRect(ToQRect(r), ratio()));
    WakeWhenDue();
}

// A paused session has no next tick: the timer stays off, and the form uses no time.
void Form1::WakeWhenDue()
{
    if (const std::optional<std::int64_t> due = session_->NextDueNs())
        Timer1.start(MillisecondsUntil(*due, now_()));
    else
        Timer1.stop();
}

void Form1::keyPressEvent(QKeyEvent*)
{
    Form_KeyDown();
}

void Form1::mousePressEvent(QMouseEvent*)
{
    Form_MouseDown();
}

// X reports a turn of the wheel, either way, as a button: it ends the saver too.
void Form1::wheelEvent(QWheelEvent*)
{
    Form_MouseDown();
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(event->position().x(), event->position().y());
}

// The session draws in device pixels: the window's coordinates times ratio().
void Form1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (const std::optional<Surface> window = BackingStoreOf(painter, size() * ratio())) {
        for (const QRect& r : event->region()) {
            const PixelRect device = ToPixelRect(ScaledRect(r, ratio()));
            session_->Paint(Part(*window, device), device);
        }
        return;
    }
    // Painted elsewhere (a grab into a pixmap, say): through an image of each rectangle.
    for (const QRect& r : event->region()) {
        const QRect device = ScaledRect(r, ratio());
        QImage part(device.size(), QImage::Format_RGB32);
        session_->Paint(SurfaceOf(part), ToPixelRect(device));
        part.setDevicePixelRatio(ratio());
        painter.drawImage(r.topLeft(), part);
    }
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TakeInput(*this); // any key or button anywhere ends the saver
    if (QWindow* window = windowHandle())
        window->installEventFilter(this); // once: a filter installed again only moves to the front
}

// A window nobody sees (another workspace shown, on Wayland) stands still.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) {
        exposed_ = static_cast<QWindow*>(watched)->isExposed();
        TickWhileSeen();
    }
    return QWidget::eventFilter(watched, event);
}

// Both must hold: X calls a window inside a host's hidden window exposed.
// Unseen, the session stands still; seen again, it marches on from where it
// was, making up none of the ticks it missed.
void Form1::TickWhileSeen()
{
    const bool seen = hostShowing_ && exposed_;
    if (seen != session_->paused())
        return;
    if (seen)
        session_->Resume(now_());
    else
        session_->Pause();
    WakeWhenDue();
}

} // namespace zomka
