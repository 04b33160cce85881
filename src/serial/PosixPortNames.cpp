#include "serial/PortNames.h"

#include <sys/stat.h>

#include <filesystem>

#include "serial/ComName.h"
#include "serial/LinkTarget.h"

namespace torva {

namespace {

// The entries COM<n> of the current directory and where each leads.
std::vector<ComEntry> ComEntriesHere() {
    namespace fs = std::filesystem;
    std::vector<ComEntry> entries;
    std::error_code error;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error)) {
        // Letter case counts: a file com3 is no port.
        const int number = ComNumberOf(entry->path().filename().string(), LetterCase::Exact);
        if (number == 0) continue;
        // An entry that is no link stands for itself; it matches no listed port.
        entries.push_back({number, LinkTarget(entry->path().string())});
    }
    return entries;
}

}  // namespace

std::vector<NumberedPort> NumberedSerialPorts(const SerialPortLister& list) {
    return NumberPorts(list(), ComEntriesHere());
}

std::string DevicePathForComNumber(int number, const SerialPortLister& list) {
    const std::string entry = ComName(number);
    struct stat status {};
    // lstat: a dangling link still names the port the user meant.
    if (lstat(entry.c_str(), &status) == 0) return entry;
    if (number <= 0) return {};
    for (const NumberedPort& port : NumberedSerialPorts(list))
        if (port.number == number) return port.devicePath;
    return {};
}

}  // namespace torva
