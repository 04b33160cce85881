#pragma once

#include "screens/Binding.h"
#include "screens/ScreenControls.h"
#include "settings/DeviceSettings.h"

namespace torva {

// A screen's Load: every row shows its field in its control. Below
// firmware 1.2 the gated rows are not shown; their controls, with the
// frames and labels around them, are cleared and disabled in the table's
// order instead.
void LoadScreen(const ScreenTable& table, const DeviceSettings& settings, ScreenControls& controls);

}  // namespace torva
