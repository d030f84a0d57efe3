#pragma once
// The full-screen saver window: backdrop, input that ends the saver, and the
// persistent image the timer draws into.
#include "platform/colour.h"
#include "platform/random_source.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace zomka {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // `endSaver` ends the program (EndSaver; a test passes its own).
    Form1(RandomSource& random, std::function<void()> endSaver);

    void Form_Load();
    void Form_KeyDown();
    void Form_MouseDown();
    void Form_MouseMove(double X, double Y);
    void Timer1_Timer();

    const QImage& image() const { return image_; }
    COLORREF BackColor() const { return backColor_; }
    int interval() const { return Timer1.interval(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ClearImage();
    void GrabInput();

    RandomSource& random_;
    std::function<void()> endSaver_;
    QTimer Timer1;
    QImage image_; // the persistent drawing image
    COLORREF backColor_ = 0;
    int grabAttempts_ = 0;

    // the movement test
    bool MouseSeen = false;
    std::int16_t LastMouseX = 0;
    std::int16_t LastMouseY = 0;
};

} // namespace zomka
