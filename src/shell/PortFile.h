#pragma once

#include <filesystem>

#include "exchange/LinkState.h"

namespace torva {

inline constexpr const char* kPortFileName = "COMPORT.DAT";

// Sets PortNumber from the port file in the given folder. A missing, empty
// or unreadable file, anything that is not a regular file (a FIFO, a
// device), or one whose first character is not 1-9, gives port 1: the rest
// of the start-up needs a port from 1 to 9. Never waits.
void ReadPortFile(LinkState& link, const std::filesystem::path& folder = ".");

// Writes PortNumber as one digit and CR LF. The new content goes to a
// temporary file, created exclusively under a fresh name in the same folder,
// that is then renamed over the old one: a crash or a full disk never leaves
// the file empty or cut short, and a link planted in the folder is never
// written through. On failure the temporary file is removed and the old file
// kept. False when it could not be written; the program goes on either way.
bool WritePortFile(const LinkState& link, const std::filesystem::path& folder = ".");

}  // namespace torva
