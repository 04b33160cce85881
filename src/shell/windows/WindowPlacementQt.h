#pragma once

#include <QPoint>

class QWidget;

namespace torva {

// Centres a window on the desktop (the primary screen) by its outer
// rectangle, caption and border included; the window need not be shown yet.
// Where the window system tells the frame only once the window is on the
// screen (X11 with a window manager), the window is centred again when it is
// first shown; a window hidden before that keeps the place it is given.
void PlaceWindow(QWidget* window);

// The top-left corner of a window's outer rectangle, as the window system
// last reported it.
QPoint OuterCorner(QWidget* window);

// Puts a window's outer top-left corner at the point, shown or hidden. A
// hidden window on X11 has no frame until it is shown again; the window
// manager then puts the frame there.
void MoveOuterCornerTo(QWidget* window, QPoint corner);

}  // namespace torva
