#pragma once
// A horizontal scroll bar control with the keys of the original platform:
// Right and Down make it larger, Left and Up smaller, Page Down and Page Up
// step by a page, End and Home go to the ends. Qt's own bar differs.
#include <QScrollBar>

namespace zomka {

class HScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zomka
