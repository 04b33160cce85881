/*
 * Looks a port up by its last decimal digit: 12 becomes 2, 10 becomes 0.
 */
#include "serial/PortNames.h"

namespace torva {

std::string DevicePathForLastDigit(int portNumber, const SerialPortLister& list) {
    return DevicePathForComNumber(std::to_string(portNumber).back() - '0', list);
}

}  // namespace torva
