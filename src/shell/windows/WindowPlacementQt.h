#pragma once

class QWidget;

namespace torva {

// Centres a window on the desktop (the primary screen), shown or not yet.
void PlaceWindow(QWidget* window);

}  // namespace torva
