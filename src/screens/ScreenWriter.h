#pragma once

#include "exchange/CommandExchange.h"
#include "screens/Binding.h"
#include "screens/ScreenControls.h"
#include "settings/DeviceSettings.h"

namespace torva {

// A screen's writer: for each row in order, the control's value is copied
// into its field (rows marked copiedUpFront together, ahead of the first
// of their commands), then the row's command is built from the field and
// sent. Rows behind the firmware gate are skipped below 1.2. Stops at the
// first command not acknowledged and returns false; fields not yet copied
// keep their values.
bool WriteScreenSettings(const ScreenTable& table, const ScreenControls& controls, DeviceSettings& settings,
                         CommandExchange& exchange);

}  // namespace torva
