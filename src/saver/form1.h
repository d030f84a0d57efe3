#pragma once
// The full-screen saver window: backdrop, input that ends the saver, and the
// persistent image the timer draws into.
#include "platform/colour.h"
#include "platform/random_source.h"
#include "saver/form_place.h"
#include "saver/parade.h"
#include "saver/sprite_canvas.h"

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
    // covers `place`: the primary screen unless told otherwise.
    Form1(RandomSource& random, std::function<void()> endSaver, const FormPlace& place = PrimaryPlace());

    void Form_Load();
    void Form_KeyDown();
    void Form_MouseDown();
    void Form_MouseMove(double X, double Y);
    void Timer1_Timer();

    // Hack mode: the host's window has a new size. The figures march on from
    // where they are, wrapping at the new width.
    void TakeSize(const FormPlace& place);

    const QImage& image() const { return image_; }
    COLORREF BackColor() const { return backColor_; }
    int interval() const { return Timer1.interval(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ClearImage();
    void RunDueTicks();
    void StartTickCounter();

    RandomSource& random_;
    std::function<void()> endSaver_;
    FormPlace place_;
    QTimer Timer1;
    QImage image_; // the persistent drawing image
    QImage SnowData; // the marcher sheet every figure is copied from
    COLORREF backColor_ = 0;
    std::optional<SpriteCanvas> canvas_; // writes image_'s pixels in place: image_ keeps them from load on
    std::optional<Parade> parade_;
    QElapsedTimer sinceStart_; // since Timer1 started
    qint64 ticksHandled_ = 0;  // of the ticks fallen due, those run or dropped
    long tickCount_ = 0;       // those run
    QTimer tickCounterTimer_;

    // the movement test
    bool MouseSeen = false;
    std::int16_t LastMouseX = 0;
    std::int16_t LastMouseY = 0;
};

} // namespace zomka
