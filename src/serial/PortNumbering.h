#pragma once

#include <optional>
#include <string>
#include <vector>

#include "serial/ListedSerialPort.h"

namespace torva {

// An entry COM<number> in the working folder and the device it leads to.
struct ComEntry {
    int number = 0;
    // The device at the end of its links; the link's own text when that
    // leads nowhere; empty for an entry that is no link.
    std::string target;
};

// COM<number> and what stands behind it.
struct NumberedPort {
    int number = 0;
    // What is opened: the entry's name (COM<number>, followed as a link)
    // or the listed device.
    std::string devicePath;
    // Named by an entry in the working folder.
    bool fromEntry = false;
    // Where that entry leads, as ComEntry::target has it; empty for a
    // listed port.
    std::string target;
    // The system's details, where the port is one it listed.
    std::optional<ListedSerialPort> listed;
};

// COM numbers for machines whose ports have none. Every entry keeps its
// number, and the listed port it leads to gets no second one. The numbers
// left, from 1 up, go to the other listed ports: on-board UARTs first in
// their own order (ttyS0, ttyS1, ...), then the rest in the order of their
// by-path names, which belong to the socket a cable is plugged into, so a
// cable kept in the same socket keeps its number; ports without a by-path
// name come last, by device name. Sorted by number.
std::vector<NumberedPort> NumberPorts(std::vector<ListedSerialPort> ports, const std::vector<ComEntry>& entries);

}  // namespace torva
