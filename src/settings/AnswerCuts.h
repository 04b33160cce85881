#pragma once

#include <optional>
#include <string>

#include "exchange/AnswerValue.h"
#include "settings/DeviceSettings.h"

namespace torva {

// Cuts that take one setting out of a query's answer. key is the answer's
// name with " = ", searched without regard to case; a missing key counts as
// position 0. Nothing means the answer was too short: the read fails.

// The single character right after the key.
std::string DigitCut(const std::string& answer, const std::string& key);

// One digit when CR LF follows it, else two.
std::string OneOrTwoDigitCut(const std::string& answer, const std::string& key);

// Address up to the first "/", subaddress after it up to the closing CR LF.
std::optional<AddressEntry> AddressSplit(const std::string& answer, const std::string& key);

}  // namespace torva
