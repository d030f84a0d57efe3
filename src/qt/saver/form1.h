#pragma once
// The full-screen saver window: backdrop, input that ends the saver, and the
// parade, painted straight into the window wherever it must be painted.
#include "core/runtime/colour.h"
#include "core/runtime/random_source.h"
#include "form_place.h"
#include "core/saver/parade_stage.h"
#include "core/saver/saver_input.h"
#include "core/saver/tick_clock.h"
#include "tick_counter_file.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace zomka {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // `endSaver` ends the program (EndSaver; a test passes its own). The form
    // covers `place` and its figures wrap where the place says.
    Form1(RandomSource& random, std::function<void()> endSaver, const FormPlace& place);

    void Form_Load();
    void Form_KeyDown();
    void Form_MouseDown();
    // X and Y in the window's coordinates, `nowNs` on SaverInput's clock.
    void Form_MouseMove(double X, double Y, std::int64_t nowNs);
    void Timer1_Timer();

    // The figures start again where they would at load (xsecurelock asks for
    // that when its password prompt closes).
    void PlaceFiguresAfresh() { stage_->Restart(); }

    // In a host's window: whether the host shows it. A form nobody can see (its
    // host's window hidden or covered, or its own window not exposed) does not
    // tick; seen again, it goes on from where it was, without making up the
    // ticks it missed.
    void SetHostShowing(bool showing);

    // Hack mode: the host's window has a new size. The figures march on from
    // where they are, wrapping at the new width.
    void Reshape(const FormPlace& place);

    COLORREF BackColor() const { return backColor_; }
    int interval() const { return Timer1.interval(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunDueTicks();
    void FollowExposure(bool exposed);
    void TickWhileSeen();
    int ratio() const { return place_.frame.ratio; } // device pixels per unit of the window's coordinates

    RandomSource& random_;
    std::function<void()> endSaver_;
    FormPlace place_;
    QTimer Timer1;
    QImage SnowData; // the marcher sheet every figure is copied from
    COLORREF backColor_ = 0;
    std::optional<ParadeStage> stage_;
    QElapsedTimer sinceStart_; // since Timer1 started
    TickClock clock_;
    bool hostShowing_ = true;
    bool exposed_ = true; // until the window system says otherwise
    TickCounterFile tickCounter_;

    SaverInput input_; // the movement test
};

} // namespace zomka
