#pragma once
// The title card on Qt: the title picture with the marcher's somersault over
// its blank corner, its timer wired to title2's. It closes itself after the
// last frame; any key ends the program instead.
#include "qt/runtime/scaled_frame.h"
#include "qt/runtime/screen.h"
#include "core/title/title2.h"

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

class Title2Window : public QWidget, private FormControl {
    Q_OBJECT
public:
    // `endSaver` ends the program (EndSaver; a test passes its own). The title
    // is centred on `frame` and drawn at its scale.
    Title2Window(const ScaledFrame& frame, std::function<void()> endSaver);

    void Form_Load();
    void Form_KeyDown();

    title2& procedures() { return procedures_; }
    const QLabel* frame(int index) const { return Image1.at(index).widget; }
    int interval() const { return Timer1.timer.interval(); }
    bool timerActive() const { return Timer1.timer.isActive(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct QtImage final : ImageControl {
        QLabel* widget = nullptr;
        void SetVisible(bool visible) override;
    };
    struct QtTimer final : TimerControl {
        QTimer timer;
        void SetInterval(int milliseconds) override;
        void SetEnabled(bool enabled) override;
    };

    void Unload() override;

    ScaledFrame frame_;
    std::function<void()> endSaver_;
    QImage picture_;
    std::array<QtImage, LastFrameIndex + 1> Image1 {};
    QtTimer Timer1;
    title2 procedures_;
};

} // namespace zomka
