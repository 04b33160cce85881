#include "shell/windows/WindowFrame.h"

#include <QWidget>

#include <windows.h>

#include <cmath>

namespace torva {

namespace {

int InWindowPixels(long systemPixels, qreal ratio) { return static_cast<int>(std::lround(systemPixels / ratio)); }

}  // namespace

// Measured on the native window itself, hidden or shown. Qt's own frame
// margins take off what it counts as the invisible resize border of a
// sizeable window, from a fixed dialog frame too (under wine they come out
// as -1 pixel at the sides and the bottom); GetWindowRect counts the frame
// whole.
QMargins WindowFrame(QWidget* window) {
    const auto handle = reinterpret_cast<HWND>(window->winId());
    RECT outer{};
    RECT client{};
    POINT clientCorner{0, 0};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) || !ClientToScreen(handle, &clientCorner))
        return {};
    const qreal ratio = window->devicePixelRatioF();
    return QMargins(InWindowPixels(clientCorner.x - outer.left, ratio),
                    InWindowPixels(clientCorner.y - outer.top, ratio),
                    InWindowPixels(outer.right - (clientCorner.x + client.right), ratio),
                    InWindowPixels(outer.bottom - (clientCorner.y + client.bottom), ratio));
}

}  // namespace torva
