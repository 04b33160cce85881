#include "serial/PortNumbering.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "serial/ComName.h"

namespace torva {

namespace {

// Digits compare as numbers, so ttyS10 follows ttyS9 and ttyACM2 comes
// before ttyACM10.
bool NaturallyBefore(const std::string& a, const std::string& b) {
    // Two positions are needed because equal numbers can differ in length, as "007" and "7" do.
    std::size_t i = 0;
    std::size_t j = 0;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            std::string numberA = a.substr(i, endA - i);
            std::string numberB = b.substr(j, endB - j);
            // For a run of zeros only, find_first_not_of returns npos, and min turns that into
            // erasing the whole run. Without leading zeros the longer number is the larger, so
            // "10" follows "9" and no run is too long to compare.
            numberA.erase(0, std::min(numberA.find_first_not_of('0'), numberA.size()));
            numberB.erase(0, std::min(numberB.find_first_not_of('0'), numberB.size()));
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (numberA != numberB) return numberA < numberB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name is used up: the one with less left comes first, and two used up together count as
    // equal.
    return a.size() - i < b.size() - j;
}

// On-board UARTs, then ports by socket, then the rest by device name.
bool NumberedBefore(const ListedSerialPort& a, const ListedSerialPort& b) {
    if (a.onBoardUart != b.onBoardUart) return a.onBoardUart;
    if (a.onBoardUart) return NaturallyBefore(a.device, b.device);
    if (a.byPath.empty() != b.byPath.empty()) return !a.byPath.empty();
    if (a.byPath != b.byPath) return NaturallyBefore(a.byPath, b.byPath);
    return NaturallyBefore(a.device, b.device);
}

bool LeadsTo(const ComEntry& entry, const ListedSerialPort& port) {
    return !entry.target.empty() &&
           (entry.target == port.device || entry.target == port.byId || entry.target == port.byPath);
}

}  // namespace

std::vector<NumberedPort> NumberPorts(std::vector<ListedSerialPort> ports, const std::vector<ComEntry>& entries) {
    std::vector<NumberedPort> numbered;
    std::set<int> taken;
    for (const ComEntry& entry : entries) {
        if (!taken.insert(entry.number).second) continue;
        NumberedPort named{entry.number, ComName(entry.number), true, entry.target, std::nullopt};
        const auto reached = std::find_if(ports.begin(), ports.end(),
                                          [&](const ListedSerialPort& port) { return LeadsTo(entry, port); });
        if (reached != ports.end()) {
            named.listed = *reached;
            ports.erase(reached);
        }
        numbered.push_back(std::move(named));
    }

    std::stable_sort(ports.begin(), ports.end(), NumberedBefore);
    int next = 1;
    for (ListedSerialPort& port : ports) {
        while (taken.count(next) != 0) ++next;
        taken.insert(next);
        numbered.push_back({next, port.device, false, {}, std::move(port)});
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const NumberedPort& a, const NumberedPort& b) { return a.number < b.number; });
    return numbered;
}

}  // namespace torva
