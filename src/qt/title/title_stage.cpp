/*
 * Lends the title to a temporary see-through full-screen window, runs it modally there, and takes
 * it back before that window is destroyed.
 */
#include "title_stage.h"

#include "qt/runtime/app.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zomka {

bool WindowsArePlacedForUs()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

void ShowOnClearStage(QWidget& title)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QWidget stage;
    stage.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    stage.setAttribute(Qt::WA_TranslucentBackground);
    stage.setWindowTitle(title.windowTitle());
    stage.setScreen(screen);
    // From desktop to stage coordinates: on a screen starting at x 1920, a title at 2220 goes to
    // 300.
    const QRect place = title.geometry().translated(-screen->geometry().topLeft());
    title.setParent(&stage);
    title.setGeometry(place);
    stage.showFullScreen();
    ShowModal(title); // the key that ends the program reaches the title: the stage's only widget
    // Detached before `stage` goes out of scope, because a QWidget deletes its children.
    title.setParent(nullptr);
}

} // namespace zomka
