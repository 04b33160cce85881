#pragma once

#include <string>

class QWidget;

namespace torva {

class ChildScreen;
struct AppContext;

// Creates the settings screen with the given window name ("CommDat",
// "Ana_A", ...), filled from the settings, not yet shown; nullptr for a
// screen this build does not have.
ChildScreen* CreateSettingsScreen(const std::string& name, AppContext& context, QWidget* parentWindow);

}  // namespace torva
