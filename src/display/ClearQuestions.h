#pragma once

#include "shell/Messages.h"

namespace torva {

// The questions before a clear; true only when the user confirms with OK.
bool ConfirmClearCharges(Messages& messages);
bool ConfirmClearCallRecords(Messages& messages);

}  // namespace torva
