/*
 * Tells whether the platform is Wayland, and builds the transparent full-screen window that
 * carries the title card there.
 */
#include "title_stage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zomka {

bool WindowsArePlacedForUs()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

std::unique_ptr<QWidget> ClearStageFor(QWidget& title)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    auto stage = std::make_unique<QWidget>();
    stage->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    stage->setAttribute(Qt::WA_TranslucentBackground);
    stage->setWindowTitle(title.windowTitle());
    stage->setScreen(screen);
    // A child's position counts from its parent's corner: 2300 on a screen starting at 1920
    // becomes 380.
    const QRect place = title.geometry().translated(-screen->geometry().topLeft());
    title.setParent(stage.get());
    title.setGeometry(place);
    // setParent hides the widget it moves, so the title must be shown again.
    title.show();
    title.setFocus(); // the key that ends the program reaches the title: the stage's only widget
    stage->showFullScreen();
    return stage;
}

} // namespace zomka
