#include "form1.h"

#include "qt/runtime/get_nearest_color.h"
#include "qt/runtime/input_grab.h"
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

Form1::Form1(RandomSource& random, std::function<void()> endSaver, const FormPlace& place)
    : random_(random)
    , endSaver_(std::move(endSaver))
    , place_(place)
    , SnowData(PictureImage(SnowDataDesign.picture))
    , input_(place.frame.scale)
{
    ApplyWindowDesign(*this, Form1Form);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Form1::RunDueTicks);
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
    Timer1.setInterval(TickOfThisRun());

    // The start positions and the walking cycle.
    stage_.emplace(width() * ratio(), height() * ratio(), SurfaceOf(SnowData), ToPixel(backColor_), random_,
        ParadeAreaOf(place_), Shared.GhostMode, place_.frame.scale);
    Timer1.start();
    sinceStart_.start();
}

void Form1::Reshape(const FormPlace& place)
{
    place_ = place;
    input_ = SaverInput(place_.frame.scale); // the places it recorded were pixels of the old scale
    setGeometry(CoveredRect(place_));
    stage_->Reshape(width() * ratio(), height() * ratio(), ParadeAreaOf(place_));
    update();
}

void Form1::SetHostShowing(bool showing)
{
    hostShowing_ = showing;
    TickWhileSeen();
}

// What ends the saver is decided once for every toolkit, in SaverInput.
void Form1::Form_KeyDown()
{
    if (input_.Form_KeyDown())
        endSaver_();
}

void Form1::Form_MouseDown()
{
    if (input_.Form_MouseDown())
        endSaver_();
}

void Form1::Form_MouseMove(double X, double Y, std::int64_t nowNs)
{
    if (input_.Form_MouseMove(X * ratio(), Y * ratio(), nowNs))
        endSaver_();
}

void Form1::RunDueTicks()
{
    for (auto due = clock_.TakeDue(sinceStart_.nsecsElapsed(), Timer1.interval()); due > 0; --due)
        Timer1_Timer();
}

// Only what the tick changed is repainted: the figures' old and new places.
// The paint draws the frame there; nothing else keeps its pixels.
void Form1::Timer1_Timer()
{
    tickCounter_.Count();
    for (const PixelRect& r : stage_->Tick())
        update(WindowRect({ r.x, r.y, r.width, r.height }, ratio()));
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

// Timed as it is handled, on a steady clock: the window system's own event
// times are 32-bit milliseconds, which wrap.
void Form1::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(event->position().x(), event->position().y(), SteadyNowNs());
}

// The stage draws in device pixels: the window's coordinates times ratio().
void Form1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (const std::optional<Surface> window = BackingStoreOf(painter, size() * ratio())) {
        for (const QRect& r : event->region()) {
            const QRect device = ScaledRect(r, ratio());
            stage_->Paint(Part(*window, device), { device.x(), device.y(), device.width(), device.height() });
        }
        return;
    }
    // Painted elsewhere (a grab into a pixmap, say): through an image of each rectangle.
    for (const QRect& r : event->region()) {
        const QRect device = ScaledRect(r, ratio());
        QImage part(device.size(), QImage::Format_RGB32);
        stage_->Paint(SurfaceOf(part), { device.x(), device.y(), device.width(), device.height() });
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

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose)
        FollowExposure(static_cast<QWindow*>(watched)->isExposed());
    return QWidget::eventFilter(watched, event);
}

// A window nobody sees (another workspace shown, on Wayland) stands still.
void Form1::FollowExposure(bool exposed)
{
    exposed_ = exposed;
    TickWhileSeen();
}

// Both must hold: X calls a window inside a host's hidden window exposed.
void Form1::TickWhileSeen()
{
    const bool seen = hostShowing_ && exposed_;
    if (seen == Timer1.isActive())
        return;
    if (!seen) {
        Timer1.stop();
        return;
    }
    clock_ = TickClock {};
    sinceStart_.restart();
    Timer1.start();
}

} // namespace zomka
