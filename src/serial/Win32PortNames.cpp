#include "serial/PortNames.h"

#include <algorithm>

namespace torva {

std::vector<NumberedPort> NumberedSerialPorts(const SerialPortLister& list) {
    std::vector<NumberedPort> numbered;
    for (SystemSerialPort& port : list()) {
        const std::string& name = port.device;
        // The system's own names; anything but COM<n> is no port of ours.
        if (name.size() < 4 || name.compare(0, 3, "COM") != 0 ||
            name.find_first_not_of("0123456789", 3) != std::string::npos || name[3] == '0')
            continue;
        const int number = std::stoi(name.substr(3));
        numbered.push_back({number, DevicePathForComNumber(number), false, std::move(port)});
    }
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
