#pragma once

#include <optional>
#include <string>

namespace torva::cli {

// The program that holds the device at this path, as "name (process N)",
// when the system tells it; nothing otherwise. One file per platform.
std::optional<std::string> ProgramHolding(const std::string& devicePath);

}  // namespace torva::cli
