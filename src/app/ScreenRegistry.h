#pragma once

#include <string>

class QWidget;

namespace torva {

class ChildScreen;
struct AppContext;

// Creates the screen that a main-menu button opens, by its window name
// ("CommDat", "Ana_A", ...), filled from the settings and not yet shown;
// nullptr for a screen this build does not have. The one place that knows
// every screen.
ChildScreen* CreateScreen(const std::string& name, AppContext& context, QWidget* parentWindow);

}  // namespace torva
