#include "shell/windows/WindowPlacementQt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shell/WindowPlacement.h"

namespace torva {

void PlaceWindow(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!window || !screen) return;
    const QRect desktop = screen->geometry();
    // The frame is known only once shown; before that the window's own size.
    const QSize size = window->isVisible() ? window->frameGeometry().size() : window->size();
    const PixelPoint at =
        CentredOnDesktop({desktop.x(), desktop.y(), desktop.width(), desktop.height()}, size.width(), size.height());
    window->move(at.x, at.y);
}

}  // namespace torva
