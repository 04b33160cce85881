/*
 * Turns a window identifier into a newly built screen; main hands this function to the main window
 * as its factory, so the choice of classes stays out of the main window's own call.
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

ChildScreen* CreateScreen(WindowId window, AppContext& context, QWidget* parentWindow) {
    switch (window) {
        case WindowId::CommDat: return new PortCommonSettingsScreen(context, parentWindow);
        // Two identifiers share one class here, so the identifier is passed on for the screen to
        // know which it was opened as; Tan_A and Tan_B below work the same way.
        case WindowId::Ana_A:
        case WindowId::Ana_B: return new TelPortSettingsScreen(window, context, parentWindow);
        case WindowId::TEL12Comm: return new TelCommonSettingsScreen(context, parentWindow);
        case WindowId::Data_1: return new DataPortSettingsScreen(context, parentWindow);
        case WindowId::Tan_A:
        case WindowId::Tan_B: return new SpeedDialScreen(window, context, parentWindow);
        case WindowId::DLOAD: return new UpdateFileScreen(context, parentWindow);
        case WindowId::Dsp_Main: return new DataDisplayMenu(context, parentWindow);
        // Opened by the shell or by another screen, not by the main menu.
        case WindowId::Main:
        case WindowId::KIDOU:
        case WindowId::ComSel:
        case WindowId::INITIAL:
        case WindowId::Dsp_Inf:
        case WindowId::Kakin:
        case WindowId::Kousin:
        case WindowId::DL_EXE: return nullptr;
    }
    // Reached when the value matches no case above, as a number cast to WindowId might; without it
    // control would run off the end of the function.
    return nullptr;
}

}  // namespace torva
