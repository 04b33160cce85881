#include "cli/PortProblem.h"

#include <windows.h>

namespace torva::cli {

// Windows tells why only at the open itself, so the open is tried once more.
std::string WhyPortNotOpened(const std::string& path) {
    if (path.empty()) return "no device stands for it";
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return path + " is not a serial device";
    }
    const DWORD error = GetLastError();
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return path + " does not exist";
        // A COM port held by another program refuses with access denied.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return path + " is in use by another program";
        default: return "cannot reach " + path + " (Windows error " + std::to_string(error) + ")";
    }
}

}  // namespace torva::cli
