/*
 * Reads the frame from the QWindow, which winId() first forces into being.
 */
#include "shell/windows/WindowFrame.h"

#include <QWidget>
#include <QWindow>

namespace torva {

QMargins WindowFrame(QWidget* window) {
    window->winId();
    const QWindow* native = window->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

}  // namespace torva
