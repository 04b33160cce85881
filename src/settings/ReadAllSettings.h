#pragma once

#include <optional>
#include <string>

#include "exchange/CommandExchange.h"
#include "settings/DeviceSettings.h"

namespace torva {

// Fills the settings from the adapter, one query after another in a fixed
// order, each field stored as soon as its answer is in. The first failed
// query or unusable answer ends the read with false; fields not reached
// keep what they held. 68 queries below firmware 1.2, 86 from 1.2 on.
bool ReadAllSettings(CommandExchange& exchange, DeviceSettings& settings);

// The firmware version after the last "V" of the version text; nothing
// when the text holds no "V".
std::optional<float> VersionFromInfoText(const std::string& versionText);

}  // namespace torva
