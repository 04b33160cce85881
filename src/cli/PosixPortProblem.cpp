/*
 * Finds the likely reason for a failed open from the file's status and permissions alone, testing
 * from the most basic condition upwards.
 */
#include "cli/PortProblem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace torva::cli {

// Told without opening the device again.
std::string WhyPortNotOpened(const std::string& path) {
    struct stat status {};
    if (path.empty()) return "no device stands for it";
    if (stat(path.c_str(), &status) != 0) return std::string("cannot reach ") + path + ": " + std::strerror(errno);
    if (!S_ISCHR(status.st_mode)) return path + " is not a serial device";
    if (access(path.c_str(), R_OK | W_OK) != 0) return std::string("no permission to use ") + path;
    // Reached by elimination: the path exists, is a character device and may be read and written.
    return path + " is in use by another program";
}

}  // namespace torva::cli
