#pragma once

#include "screens/windows/SettingsScreen.h"

namespace torva {

// Tan_A (TEL1) and Tan_B (TEL2): the port's twenty speed dial entries,
// with "全クリア" to empty them all before registering.
class SpeedDialScreen final : public SettingsScreen {
    Q_OBJECT
public:
    // window: Tan_A or Tan_B.
    SpeedDialScreen(WindowId window, AppContext& context, QWidget* parentWindow);

private:
    void BuildRows();
    void ClearAll();
};

}  // namespace torva
