#pragma once
// The full-screen saver window: backdrop, input that ends the saver, and the
// parade, painted straight into the window wherever it must be painted.
#include "core/runtime/colour_value.h"
#include "core/runtime/monotonic_clock.h"
#include "core/runtime/random_source.h"
#include "form_place.h"
#include "core/saver/saver_session.h"
#include "core/saver/tick_counter_file.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace zomka {

// The form's parade is a saver session: the form hands it the time and the
// events, and paints what it reports.
class Form1 : public QWidget {
    Q_OBJECT
public:
    using Clock = std::int64_t (*)();

    // `endSaver` ends the program (EndSaver; a test passes its own). The form
    // covers `place` and its figures wrap where the place says. `now` is the
    // time the session goes by (a test passes its own).
    Form1(RandomSource& random, std::function<void()> endSaver, const FormPlace& place, Clock now = MonotonicNowNs);

    void Form_Load();
    void Form_KeyDown();
    void Form_MouseDown();
    void Form_MouseMove(double X, double Y); // the window's coordinates
    void Timer1_Timer();

    // The figures start again where they would at load (xsecurelock asks for
    // that when its password prompt closes).
    void PlaceFiguresAfresh() { session_->Restart(); }

    // In a host's window: whether the host shows it. A form nobody can see (its
    // host's window hidden or covered, or its own window not exposed) does not
    // tick; seen again, it goes on from where it was, without making up the
    // ticks it missed.
    void SetHostShowing(bool showing);

    // Hack mode: the host's window has a new size. The figures march on from
    // where they are, wrapping at the new width.
    void Reshape(const FormPlace& place);

    COLORREF BackColor() const { return backColor_; }
    int interval() const { return session_->interval(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WakeWhenDue();
    SaverShape ShapeOf(const FormPlace& place) const;
    void TickWhileSeen();
    int ratio() const { return place_.frame.ratio; } // device pixels per unit of the window's coordinates

    RandomSource& random_;
    std::function<void()> endSaver_;
    FormPlace place_;
    Clock now_;
    QTimer Timer1;   // wakes when the session's next tick falls due
    QImage SnowData; // the marcher sheet every figure is copied from
    COLORREF backColor_ = 0;
    std::optional<SaverSession> session_;
    bool hostShowing_ = true;
    bool exposed_ = true; // until the window system says otherwise
    TickCounterFile tickCounter_;
};

} // namespace zomka
