#pragma once

#include <filesystem>

#include "exchange/LinkState.h"

namespace torva {

inline constexpr const char* kPortFileName = "COMPORT.DAT";

// Sets PortNumber from the port file in the given folder. A missing, empty
// or unreadable file, or one whose first character is not 1-9, gives port 1:
// the rest of the start-up needs a port from 1 to 9.
void ReadPortFile(LinkState& link, const std::filesystem::path& folder = ".");

// Writes PortNumber as one digit and CR LF. The new content goes to a
// temporary file that is then renamed over the old one, so a crash or a full
// disk never leaves the file empty or cut short. False when it could not be
// written; the program goes on either way.
bool WritePortFile(const LinkState& link, const std::filesystem::path& folder = ".");

}  // namespace torva
