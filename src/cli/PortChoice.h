#pragma once

#include <filesystem>
#include <string>

namespace torva::cli {

// The port torvactl talks through: what the user called it and the device.
struct PortChoice {
    std::string name;        // "COM3", or the device path as given
    std::string devicePath;  // what is opened
};

// "COM1".."COM9" (any letter case) resolve as the utility resolves them: an
// entry of that name in the current directory, else /dev/ttyS<n-1>. Any
// other text is a device path. Empty: the port in COMPORT.DAT of the given
// folder, else COM1. Throws a usage failure for COM0 or COM10 and above.
PortChoice ResolvePort(const std::string& option, const std::filesystem::path& portFileFolder = ".");

}  // namespace torva::cli
