/*
 * Returns nullptr for every window name, without creating a screen.
 */
#include "screens/windows/ScreenRegistry.h"

namespace torva {

ChildScreen* CreateSettingsScreen(const std::string&, AppContext&, QWidget*) { return nullptr; }

}  // namespace torva
