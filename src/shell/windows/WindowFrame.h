#pragma once

#include <QMargins>

class QWidget;

namespace torva {

// The frame the window system puts around a top-level window's client area:
// caption and border, in the window's own pixels. Makes the native window if
// need be. Null while the window system has not told it: on X11 until the
// window manager has framed the window.
//
// On Windows this is what GetWindowRect adds to the client area, the frame
// as the system draws and counts it.
QMargins WindowFrame(QWidget* window);

}  // namespace torva
