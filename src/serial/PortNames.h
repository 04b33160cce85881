#pragma once

#include <string>
#include <vector>

#include "serial/PortNumbering.h"
#include "serial/ListedSerialPort.h"

namespace torva {

// Every COM<n> there is now: on Windows the system's own COM ports; elsewhere
// the entries COM<n> of the current directory and the listed ports numbered
// around them (NumberPorts). Sorted by number.
std::vector<NumberedPort> NumberedSerialPorts(const SerialPortLister& list = ListSystemSerialPorts);

// The device that stands for COM<number>, the whole number counting. On
// Windows that is the device \\.\COM<number>, for every number the system
// may have. Elsewhere an entry named COM<number> in the current directory
// (normally a symbolic link to the real device) wins, even when it leads
// nowhere, so a configured port that has gone missing is reported as
// missing instead of silently becoming another device; otherwise the port
// NumberedSerialPorts gives that number. Empty when nothing stands for it.
std::string DevicePathForComNumber(int number, const SerialPortLister& list = ListSystemSerialPorts);

// The device that stands for COM<portNumber> in the utility, which keeps one
// digit per port: only the last digit of the number counts, as in "COM"
// followed by the last character of its decimal form.
std::string DevicePathForLastDigit(int portNumber, const SerialPortLister& list = ListSystemSerialPorts);

}  // namespace torva
