#include "form1.h"

#include "platform/nearest_color.h"
#include "platform/rounding.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/window_pos.h"
#include "startup/settings.h"
#include "startup/shared_values.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

namespace zomka {

Form1::Form1(RandomSource& random, std::function<void()> endSaver)
    : random_(random)
    , endSaver_(std::move(endSaver))
{
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Form_Load();
}

void Form1::Form_Load()
{
    SetWindowPos(this, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);

    const ScreenMetrics screen = Screen();
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    setGeometry(origin.x(), origin.y(), TwipsToPixels(screen.Width, screen.TwipsPerPixelX),
        TwipsToPixels(screen.Height, screen.TwipsPerPixelY));
    setWindowState(Qt::WindowFullScreen);
    image_ = QImage(size(), QImage::Format_RGB32);

    backColor_ = GetNearestColor(this, RGB(Shared.RedValue, Shared.GreenValue, Shared.BlueValue));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(ToPixel(backColor_)));
    setPalette(palette);
    ClearImage();

    Shared.ObakeFlag = ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue);
    Shared.GhostMode = Shared.ObakeFlag == 0;

    Timer1.setInterval(HSCROLL.Clamp(ReadSetting(HSCROLL.key, HSCROLL.defaultValue)));
    Timer1.start();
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

void Form1::Timer1_Timer()
{
    ClearImage();
    update();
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
    activateWindow();
    GrabInput();
}

// Any key or button anywhere ends the saver, so take the keyboard and the
// pointer; the window may not be viewable yet, so keep trying for a moment.
void Form1::GrabInput()
{
    QWindow* window = windowHandle();
    const bool grabbed = window && window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true);
    if (grabbed || ++grabAttempts_ > 100)
        return;
    QTimer::singleShot(20, this, &Form1::GrabInput);
}

} // namespace zomka
