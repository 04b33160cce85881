#include "cli/PortHolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace torva::cli {

namespace {

std::string Described(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return (name.empty() ? std::string("a program") : name) + " (process " + std::to_string(pid) + ")";
}

// The process whose lock keeps the port: the lock a serial program takes
// (flock), listed in /proc/locks by the device's file system and inode.
std::optional<long> LockHolder(const struct stat& device) {
    std::ifstream locks("/proc/locks");
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(device.st_dev), minor(device.st_dev),
                  static_cast<unsigned long long>(device.st_ino));
    for (std::string line; std::getline(locks, line);) {
        // "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF"; a waiter's line has "->".
        if (line.find("->") != std::string::npos) continue;
        std::istringstream fields(line);
        std::string number, kind, mode, access, where;
        long pid = 0;
        if (fields >> number >> kind >> mode >> access >> pid >> where && where == wanted && pid > 0) return pid;
    }
    return std::nullopt;
}

// Else any other process with the device open.
// Processes come and go while they are looked at: every step tolerates it.
std::optional<long> OpenedBy(const std::filesystem::path& device) {
    namespace fs = std::filesystem;
    const long self = static_cast<long>(getpid());
    std::error_code error;
    for (fs::directory_iterator process("/proc", error), end; !error && process != end; process.increment(error)) {
        const std::string name = process->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos || std::stol(name) == self) continue;
        std::error_code unreadable;
        for (fs::directory_iterator fd(process->path() / "fd", unreadable); !unreadable && fd != end;
             fd.increment(unreadable)) {
            std::error_code gone;
            if (fs::read_symlink(fd->path(), gone) == device) return std::stol(name);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ProgramHolding(const std::string& devicePath) {
    struct stat device {};
    if (stat(devicePath.c_str(), &device) != 0) return std::nullopt;
    if (const auto pid = LockHolder(device)) return Described(*pid);
    std::error_code error;
    const auto canonical = std::filesystem::canonical(devicePath, error);
    if (error) return std::nullopt;
    if (const auto pid = OpenedBy(canonical)) return Described(*pid);
    return std::nullopt;
}

}  // namespace torva::cli
