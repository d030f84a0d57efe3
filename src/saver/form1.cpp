#include "form1.h"

#include "platform/input_grab.h"
#include "platform/get_nearest_color.h"
#include "platform/rounding.h"
#include "platform/window_pos.h"
#include "resources/art/pictures.h"
#include "saver/image_surface.h"
#include "startup/settings.h"
#include "startup/shared_values.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace zomka {

Form1::Form1(RandomSource& random, std::function<void()> endSaver, const FormPlace& place)
    : random_(random)
    , endSaver_(std::move(endSaver))
    , place_(place)
{
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Form1::RunDueTicks);
    Form_Load();
    StartTickCounter();
}

void Form1::Form_Load()
{
    SetWindowPos(this, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);

    const ScreenMetrics& screen = place_.screen;
    setGeometry(CoveredRect(place_));
    setWindowState(Qt::WindowFullScreen);
    image_ = QImage(size(), QImage::Format_RGB32);

    backColor_ = GetNearestColor(this, RGB(Shared.RedValue, Shared.GreenValue, Shared.BlueValue));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(ToPixel(backColor_)));
    setPalette(palette);
    ClearImage();

    SnowData = MarcherSheetImage();
    canvas_.emplace(SurfaceOf(image_), SurfaceOf(SnowData), ToPixel(backColor_));
    parade_.emplace(*canvas_, random_, place_.wrapWidth, screen.HeightPixels());
    parade_->PlaceFigures(screen.WidthPixels());

    Shared.ObakeFlag = ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue);
    Shared.GhostMode = Shared.ObakeFlag == 0;

    Timer1.setInterval(HSCROLL.Clamp(ReadSetting(HSCROLL.key, HSCROLL.defaultValue)));
    parade_->FillWalkCycle();
    Timer1.start();
    sinceStart_.start();
    ticksHandled_ = 0;
}

void Form1::TakeSize(const FormPlace& place)
{
    place_ = place;
    const Figures figures = parade_->figures;
    parade_.reset();
    canvas_.reset();
    setGeometry(CoveredRect(place_));
    image_ = QImage(size(), QImage::Format_RGB32);
    ClearImage();
    canvas_.emplace(SurfaceOf(image_), SurfaceOf(SnowData), ToPixel(backColor_));
    parade_.emplace(*canvas_, random_, place_.wrapWidth, place_.screen.HeightPixels());
    parade_->figures = figures;
    update();
}

void Form1::Form_KeyDown()
{
    endSaver_();
}

void Form1::Form_MouseDown()
{
    endSaver_();
}

void Form1::Form_MouseMove(double X, double Y)
{
    constexpr int Tolerance = 2; // pixels: a one-pixel jolt of the desk leaves the saver running
    if (!MouseSeen) {
        LastMouseX = NearestInt16(X);
        LastMouseY = NearestInt16(Y);
        MouseSeen = true;
        return;
    }
    if (std::abs(X - LastMouseX) > Tolerance || std::abs(Y - LastMouseY) > Tolerance) {
        endSaver_();
        return;
    }
    LastMouseX = NearestInt16(X);
    LastMouseY = NearestInt16(Y);
}

// The event loop wakes a timer up to a millisecond late, and a periodic timer
// does not make that up: at a 1 ms interval a fifth of the ticks would go. So
// every tick that has fallen due runs, except after a stall of more than
// CatchUpLimit, whose ticks are dropped as a timer would drop them.
void Form1::RunDueTicks()
{
    constexpr qint64 CatchUpLimit = 20; // ms
    const qint64 interval = Timer1.interval();
    const qint64 intervalNs = interval * 1'000'000;
    const qint64 due = (sinceStart_.nsecsElapsed() + intervalNs / 2) / intervalNs;
    const qint64 backlog = std::max<qint64>(1, CatchUpLimit / interval);
    if (due - ticksHandled_ > backlog)
        ticksHandled_ = due - backlog;
    for (; ticksHandled_ < due; ++ticksHandled_)
        Timer1_Timer();
}

// Only what the tick changed is repainted: the figures' old and new places.
void Form1::Timer1_Timer()
{
    ++tickCount_;
    parade_->Timer1_Timer(Shared.GhostMode);
    for (const PixelRect& r : canvas_->Changed())
        update(r.x, r.y, r.width, r.height);
}

void Form1::ClearImage()
{
    image_.fill(ToPixel(backColor_));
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

void Form1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, image_, rect);
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TakeInput(*this); // any key or button anywhere ends the saver
}

// For measuring: when ZOMKA1_TICK_COUNTER names a file, the number of ticks so
// far is written there once a second, off the tick's own path.
void Form1::StartTickCounter()
{
    const char* file = std::getenv("ZOMKA1_TICK_COUNTER");
    if (!file || !*file)
        return;
    connect(&tickCounterTimer_, &QTimer::timeout, this, [this, path = std::string(file)] {
        const std::string part = path + ".part"; // readers never see a half-written number
        std::ofstream(part, std::ios::trunc) << tickCount_ << '\n';
        std::rename(part.c_str(), path.c_str());
    });
    tickCounterTimer_.start(1000);
}

} // namespace zomka
