#include "serial/PortNames.h"

namespace torva {

std::string DevicePathForPort(int portNumber) {
    const char digit = std::to_string(portNumber).back();
    if (digit == '0') return {};
    return std::string("\\\\.\\COM") + digit;
}

}  // namespace torva
