#include "serial/PortNames.h"

#include <sys/stat.h>

namespace torva {

std::string DevicePathForPort(int portNumber) {
    const char digit = std::to_string(portNumber).back();
    const std::string entry = std::string("COM") + digit;
    struct stat status {};
    // lstat: a dangling link still names the port the user meant.
    if (lstat(entry.c_str(), &status) == 0) return entry;
    if (digit == '0') return {};
    return "/dev/ttyS" + std::string(1, static_cast<char>(digit - 1));
}

}  // namespace torva
