#pragma once

#include <string>

#include "serial/PortOpening.h"

namespace torva::cli {

// Why the device at this path could not be opened as a port, as the open
// itself told it, for the exit-status-3 message; for a port in use, the
// program that holds it where the system tells.
std::string DescribePortRefusal(const PortOpening& opening, const std::string& devicePath);

}  // namespace torva::cli
