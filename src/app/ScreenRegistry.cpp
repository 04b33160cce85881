/*
 * Maps a window name to a newly built screen by exact, case-sensitive comparison, which spares the
 * callers from including the screen classes. Two of the classes serve two names each and are told
 * apart by their first argument: 1 for the name ending in _A, 2 for the one ending in _B.
 */
#include "app/ScreenRegistry.h"

#include "display/windows/DataDisplayMenu.h"
#include "screens/windows/DataPortSettingsScreen.h"
#include "screens/windows/PortCommonSettingsScreen.h"
#include "screens/windows/SpeedDialScreen.h"
#include "screens/windows/TelCommonSettingsScreen.h"
#include "screens/windows/TelPortSettingsScreen.h"
#include "update/windows/UpdateFileScreen.h"

namespace torva {

// main hands this function to MainWindow as its screen factory, so the signature has to suit
// SetScreenFactory. Each successful call builds a new object, and no pointer to it is kept here.
ChildScreen* CreateScreen(const std::string& name, AppContext& context, QWidget* parentWindow) {
    if (name == "CommDat") return new PortCommonSettingsScreen(context, parentWindow);
    if (name == "Ana_A") return new TelPortSettingsScreen(1, context, parentWindow);
    if (name == "Ana_B") return new TelPortSettingsScreen(2, context, parentWindow);
    if (name == "TEL12Comm") return new TelCommonSettingsScreen(context, parentWindow);
    if (name == "Data_1") return new DataPortSettingsScreen(context, parentWindow);
    if (name == "Tan_A") return new SpeedDialScreen(1, context, parentWindow);
    if (name == "Tan_B") return new SpeedDialScreen(2, context, parentWindow);
    if (name == "DLOAD") return new UpdateFileScreen(context, parentWindow);
    if (name == "Dsp_Main") return new DataDisplayMenu(context, parentWindow);
    return nullptr;
}

}  // namespace torva
