#include "serial/PortNames.h"

#include <sys/stat.h>

#include <filesystem>

namespace torva {

namespace {

// "COM12" -> 12; 0 for any other name (COM0 is no number to hand out).
int ComNumberOf(const std::string& name) {
    if (name.size() < 4 || name.size() > 8 || name.compare(0, 3, "COM") != 0) return 0;
    if (name.find_first_not_of("0123456789", 3) != std::string::npos || name[3] == '0') return 0;
    return std::stoi(name.substr(3));
}

// The entries COM<n> of the current directory and where each leads.
std::vector<ComEntry> ComEntriesHere() {
    namespace fs = std::filesystem;
    std::vector<ComEntry> entries;
    std::error_code error;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error)) {
        const int number = ComNumberOf(entry->path().filename().string());
        if (number == 0) continue;
        std::error_code unreadable;
        std::string target;
        // An entry that is no link stands for itself; it matches no listed port.
        if (fs::is_symlink(entry->symlink_status(unreadable))) {
            std::error_code unresolved;
            const fs::path resolved = fs::canonical(entry->path(), unresolved);
            target = unresolved ? fs::read_symlink(entry->path(), unreadable).string() : resolved.string();
        }
        entries.push_back({number, target});
    }
    return entries;
}

}  // namespace

std::vector<NumberedPort> NumberedSerialPorts(const SerialPortLister& list) {
    return NumberPorts(list(), ComEntriesHere());
}

std::string DevicePathForComNumber(int number, const SerialPortLister& list) {
    const std::string entry = "COM" + std::to_string(number);
    struct stat status {};
    // lstat: a dangling link still names the port the user meant.
    if (lstat(entry.c_str(), &status) == 0) return entry;
    if (number <= 0) return {};
    for (const NumberedPort& port : NumberedSerialPorts(list))
        if (port.number == number) return port.devicePath;
    return {};
}

std::string DevicePathForPort(int portNumber, const SerialPortLister& list) {
    return DevicePathForComNumber(std::to_string(portNumber).back() - '0', list);
}

}  // namespace torva
