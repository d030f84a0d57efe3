#pragma once
// The title card shown before the saver: the title picture with the marcher's
// somersault over its blank corner. It closes itself after the last frame; any
// key ends the program instead.
#include "platform/scaled_frame.h"
#include "platform/screen.h"
#include "title_timeline.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;

namespace zomka {

// The window is exactly as large as its picture on any screen.
inline constexpr QSize TitleSize { 255, 125 }; // pixels

// The title's place on a screen of these metrics: centred, in pixels from the
// screen's top-left corner. Sized and centred in twips, then converted back.
QRect TitleRect(const ScreenMetrics& screen);

// The same on a scaled frame, in the window system's coordinates.
QRect TitleRect(const ScaledFrame& frame);

class title2 : public QWidget {
    Q_OBJECT
public:
    // `endSaver` ends the program (EndSaver; a test passes its own). The title
    // is centred on `frame` and drawn at its scale.
    title2(const ScaledFrame& frame, std::function<void()> endSaver);

    void Form_Load();
    void Form_KeyDown();
    void Timer1_Timer();

    const QLabel* frame(int index) const { return Image1.at(index); }
    int interval() const { return Timer1.interval(); }
    bool timerActive() const { return Timer1.isActive(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ScaledFrame frame_;
    std::function<void()> endSaver_;
    QImage picture_;
    std::array<QLabel*, LastFrameIndex + 1> Image1 {};
    QTimer Timer1;
    TitleTimeline timeline_;
};

} // namespace zomka
