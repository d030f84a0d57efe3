#include "form1_window.h"

#include "backing_store.h"
#include "image_surface.h"
#include "core/resources/form1_design.h"
#include "core/runtime/colour.h"
#include "qt/resources/form_window.h"
#include "qt/runtime/get_nearest_color.h"
#include "qt/runtime/input_grab.h"
#include "qt/runtime/qt_rect.h"
#include "qt/runtime/window_pos.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

namespace zomka {

Form1::Form1(SaverRun& run, OutputId id, const FormPlace& place, COLORREF backdrop, Clock now)
    : run_(run)
    , id_(id)
    , place_(place)
    , now_(now)
{
    ApplyWindowDesign(*this, Form1Form);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Form_Load(backdrop);
}

void Form1::Form_Load(COLORREF backdrop)
{
    // A child of a host's window asks no window manager for anything.
    if (!place_.inHost)
        SetWindowPos(this, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    setGeometry(CoveredRect(place_));
    if (!place_.inHost)
        setWindowState(Qt::WindowFullScreen);

    backColor_ = GetNearestColor(this, backdrop);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(ToPixel(backColor_)));
    setPalette(palette);
}

ParadeOutput Form1::Output() const
{
    return { id_, place_.frame.screen, ToPixel(backColor_), std::nullopt, Seen() };
}

void Form1::Show(std::span<const PixelRect> changed)
{
    if (!isVisible()) {
        show();
        return;
    }
    for (const PixelRect& r : changed)
        update(WindowRect(ToQRect(r), ratio()));
}

void Form1::Reshape(const FormPlace& place)
{
    place_ = place;
    setGeometry(CoveredRect(place_));
    run_.Reshape(id_, place_.frame.screen);
}

void Form1::SetHostShowing(bool showing)
{
    hostShowing_ = showing;
    FollowSeen();
}

void Form1::SetScreenLit(bool lit)
{
    screenLit_ = lit;
    FollowSeen();
}

// What ends the saver is decided once for every front end, in the run.
void Form1::Form_KeyDown()
{
    run_.Key();
}

void Form1::Form_MouseDown()
{
    run_.Button(id_);
}

void Form1::Form_MouseMove(double X, double Y)
{
    run_.Move(id_, X * ratio(), Y * ratio(), now_());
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

// The run draws in device pixels: the window's coordinates times ratio().
void Form1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (const std::optional<Surface> window = BackingStoreOf(painter, size() * ratio())) {
        for (const QRect& r : event->region()) {
            const PixelRect device = ToPixelRect(ScaledRect(r, ratio()));
            run_.Paint(id_, Part(*window, device), device);
        }
        return;
    }
    // Painted elsewhere (a grab into a pixmap, say): through an image of each rectangle.
    for (const QRect& r : event->region()) {
        const QRect device = ScaledRect(r, ratio());
        QImage part(device.size(), QImage::Format_RGB32);
        run_.Paint(id_, SurfaceOf(part), ToPixelRect(device));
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
        FollowSeen();
    }
    return QWidget::eventFilter(watched, event);
}

// Both must hold: X calls a window inside a host's hidden window exposed.
void Form1::FollowSeen()
{
    if (Seen() != paused_)
        return;
    paused_ = !Seen();
    if (paused_)
        run_.Pause(id_);
    else
        run_.Resume(id_, now_());
}

} // namespace zomka
