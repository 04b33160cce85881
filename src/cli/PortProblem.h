#pragma once

#include <string>

namespace torva::cli {

// Why the device at this path could not be opened as a port, as far as this
// system tells: absent, not a serial device, not permitted, or in use. One
// file per platform.
std::string WhyPortNotOpened(const std::string& devicePath);

}  // namespace torva::cli
