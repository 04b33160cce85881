#include "serial/PortNames.h"

#include <algorithm>

#include "serial/ComName.h"

namespace torva {

std::vector<NumberedPort> NumberedSerialPorts(const SerialPortLister& list) {
    std::vector<NumberedPort> numbered;
    for (ListedSerialPort& port : list()) {
        // The system's own names, as they stand; anything but COM<n> is no
        // port of ours.
        const int number = ComNumberOf(port.device, LetterCase::Exact);
        if (number == 0) continue;
        numbered.push_back({number, DevicePathForComNumber(number), false, {}, std::move(port)});
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const NumberedPort& a, const NumberedPort& b) { return a.number < b.number; });
    return numbered;
}

std::string DevicePathForComNumber(int number, const SerialPortLister&) {
    if (number <= 0) return {};
    return "\\\\.\\" + ComName(number);
}

}  // namespace torva
