#pragma once

#include "screens/windows/SettingsScreen.h"

namespace torva {

// Ana_A (TEL1) and Ana_B (TEL2): one TEL port's class, distinctive
// incoming, volume, ring signal, call waiting, call rejection and own
// address.
class TelPortSettingsScreen final : public SettingsScreen {
    Q_OBJECT
public:
    // window: Ana_A or Ana_B.
    TelPortSettingsScreen(WindowId window, AppContext& context, QWidget* parentWindow);

private:
    void BuildLeftColumn();
    void BuildRightColumn();
};

}  // namespace torva
