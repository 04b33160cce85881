#pragma once

#include <filesystem>
#include <string>

#include "serial/ListedSerialPort.h"

namespace torva::cli {

// The port torvactl talks through: what the user called it and the device.
struct PortChoice {
    std::string name;        // "COM3", or the device path as given
    std::string devicePath;  // what is opened
};

// "COM<n>" (any letter case, n from 1 to 99999) resolves as
// DevicePathForComNumber names it: the listing of `torvactl ports`. Any
// other text is a device path. Empty: the port in COMPORT.DAT of the given
// folder, else COM1, as the utility resolves it. Throws a usage failure for
// COM and digits that name no port (COM0, COM012, COM100000).
PortChoice ResolvePort(const std::string& option, const std::filesystem::path& portFileFolder = ".",
                       const SerialPortLister& list = ListSystemSerialPorts);

}  // namespace torva::cli
