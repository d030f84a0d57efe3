#pragma once
// The full-screen saver window: one output of the run. It covers its place in
// the backdrop, hands the run its input, and paints the run's frame of it
// wherever it must be painted.
#include "core/runtime/colour_value.h"
#include "core/runtime/monotonic_clock.h"
#include "core/startup/run/saver_run.h"
#include "form_place.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>

namespace zomka {

class Form1 : public QWidget {
    Q_OBJECT
public:
    using Clock = std::int64_t (*)();

    // The form covers `place` as output `id` of `run`, in the colour its
    // display shows nearest to `backdrop`. `now` is the time input goes by
    // (a test passes its own).
    Form1(SaverRun& run, OutputId id, const FormPlace& place, COLORREF backdrop, Clock now = MonotonicNowNs);

    void Form_Load(COLORREF backdrop);
    void Form_KeyDown();
    void Form_MouseDown();
    void Form_MouseMove(double X, double Y); // the window's coordinates

    // The output as the run takes it.
    ParadeOutput Output() const;

    // The run painted where it changed: shown the first time, then repainted there.
    void Show(std::span<const PixelRect> changed);

    // In a host's window: whether the host shows it. A form nobody can see
    // (its host's window hidden or covered, or its own window not exposed)
    // stands still until it is seen again.
    void SetHostShowing(bool showing);
    // Whether its screen is lit: a powered-off one shows nothing either.
    void SetScreenLit(bool lit);

    // A new size or screen: the run's figures march on into it.
    void Reshape(const FormPlace& place);

    COLORREF BackColor() const { return backColor_; }
    OutputId id() const { return id_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Seen() const { return hostShowing_ && exposed_ && screenLit_; }
    void FollowSeen();
    int ratio() const { return place_.frame.ratio; } // device pixels per unit of the window's coordinates

    SaverRun& run_;
    OutputId id_;
    FormPlace place_;
    Clock now_;
    COLORREF backColor_ = 0;
    bool hostShowing_ = true;
    bool exposed_ = true; // until the window system says otherwise
    bool screenLit_ = true;
    bool paused_ = false; // as the run was last told
};

} // namespace zomka
