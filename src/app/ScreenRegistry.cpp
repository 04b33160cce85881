#include "app/ScreenRegistry.h"

#include "screens/windows/PortCommonSettingsScreen.h"
#include "screens/windows/TelPortSettingsScreen.h"

namespace torva {

ChildScreen* CreateScreen(const std::string& name, AppContext& context, QWidget* parentWindow) {
    if (name == "CommDat") return new PortCommonSettingsScreen(context, parentWindow);
    if (name == "Ana_A") return new TelPortSettingsScreen(1, context, parentWindow);
    if (name == "Ana_B") return new TelPortSettingsScreen(2, context, parentWindow);
    return nullptr;
}

}  // namespace torva
