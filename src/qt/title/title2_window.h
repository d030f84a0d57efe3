#pragma once
// The title card on Qt: a borderless window over the card's place, showing
// the card the run paints. A key there goes to the run; the mouse does nothing.
#include "core/startup/run/saver_run.h"
#include "qt/runtime/scaled_frame.h"

#include <QImage>
#include <QRect>
#include <QWidget>

namespace zomka {

// The title's place on a scaled frame, in the window system's coordinates.
QRect TitleRect(const ScaledFrame& frame);

class Title2Window : public QWidget {
    Q_OBJECT
public:
    // Centred on `frame` (the primary screen, or a host's window).
    Title2Window(const ScaledFrame& frame, SaverRun& run);

    void Form_Load();
    void Form_KeyDown();

    // The card's pixels as the run painted them.
    void Show(const Surface& card);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ScaledFrame frame_;
    SaverRun& run_;
    QImage card_;
};

} // namespace zomka
