/*
 * Turns the system's port list into numbered ports and COM numbers into device paths.
 */
#include "serial/PortNames.h"

#include <algorithm>

namespace torva {

std::vector<NumberedPort> NumberedSerialPorts(const SerialPortLister& list) {
    std::vector<NumberedPort> numbered;
    for (SystemSerialPort& port : list()) {
        // The system's own names; anything but COM<n> is no port of ours.
        const int number = ComNumberOf(port.device);
        if (number == 0) continue;
        numbered.push_back({number, DevicePathForComNumber(number), false, std::move(port)});
    }
    // Ordered by number, not by text, so COM3 comes before COM10 whatever order the lister gave.
    std::sort(numbered.begin(), numbered.end(),
              [](const NumberedPort& a, const NumberedPort& b) { return a.number < b.number; });
    return numbered;
}

std::string DevicePathForComNumber(int number, const SerialPortLister&) {
    if (number <= 0) return {};
    return "\\\\.\\COM" + std::to_string(number);
}

std::string DevicePathForPort(int portNumber, const SerialPortLister& list) {
    return DevicePathForComNumber(std::to_string(portNumber).back() - '0', list);
}

}  // namespace torva
