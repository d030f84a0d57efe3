#pragma once
// The title card on Qt: the title picture with the marcher's somersault over
// its blank corner. It closes itself after the last frame; any key ends the
// program instead.
#include "core/runtime/monotonic_clock.h"
#include "qt/runtime/scaled_frame.h"
#include "core/title/title_place.h"
#include "core/title/title_session.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;

namespace zomka {

// The title's place on a scaled frame, in the window system's coordinates.
QRect TitleRect(const ScaledFrame& frame);

// The card runs by a title session: its timer only wakes the session when
// Timer1 falls due, and shows the frames the session says are shown.
class Title2Window : public QWidget {
    Q_OBJECT
public:
    using Clock = std::int64_t (*)();

    // `endSaver` ends the program (EndSaver; a test passes its own). The title
    // is centred on `frame` and drawn at its scale; `now` is the time the
    // session goes by (a test passes its own).
    Title2Window(const ScaledFrame& frame, std::function<void()> endSaver, Clock now = MonotonicNowNs);

    void Form_Load();
    void Form_KeyDown();
    void Timer1_Timer();

    const QLabel* frame(int index) const { return Image1.at(index); }
    int interval() const { return session_.interval(); }
    bool timerActive() const { return Timer1.isActive(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void WakeWhenDue();

    ScaledFrame frame_;
    std::function<void()> endSaver_;
    Clock now_;
    QImage picture_;
    std::array<QLabel*, TitleFrameCount> Image1 {};
    QTimer Timer1; // wakes the session when its Timer1 falls due
    TitleSession session_;
};

} // namespace zomka
