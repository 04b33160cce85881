#pragma once

#include "shell/WindowTable.h"

class QWidget;

namespace torva {

class ChildScreen;
struct AppContext;

// Creates the screen that a main-menu button opens, filled from the
// settings and not yet shown; nullptr for a window the main menu does not
// open. The one place that knows every screen.
ChildScreen* CreateScreen(WindowId window, AppContext& context, QWidget* parentWindow);

}  // namespace torva
