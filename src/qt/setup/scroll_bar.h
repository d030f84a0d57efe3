#pragma once
// A horizontal scroll bar control moved by the bar's model: Qt's actions (the
// arrows, the trough, the wheel, the thumb) and the keys of the original
// platform, whose keys differ from Qt's own, are the model's requests, and
// the bar raises the events it answers with.
#include "core/runtime/scroll_bar_model.h"

#include <QScrollBar>

namespace zomka {

class HScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget* parent);

    // Moves the bar where its model says, then raises the event it answers.
    void Request(ScrollRequest request, int position = 0);

signals:
    // Once the value is where the model put it. A value set from code
    // (setValue) raises Change when it moves, as the model's Set does.
    void raised(zomka::ScrollEvent event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnAction(int action);

    bool answering_ = false; // the value moves as a request's answer
};

} // namespace zomka
