#include "shell/PortFile.h"

#include <windows.h>

#include <fstream>
#include <string>

namespace torva {

void ReadPortFile(LinkState& link, const std::filesystem::path& folder) {
    link.PortNumber = 1;
    const std::filesystem::path path = folder / kPortFileName;
    // Only a plain file is read: a device or pipe under the name could hold
    // the program before any window shows.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    std::ifstream file(path, std::ios::binary);
    char first = 0;
    if (file && file.get(first) && first >= '1' && first <= '9') link.PortNumber = first - '0';
}

bool WritePortFile(const LinkState& link, const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / kPortFileName;
    const std::string content = std::to_string(link.PortNumber) + "\r\n";
    std::filesystem::path temporary = target;
    temporary += ".new" + std::to_string(GetCurrentProcessId());

    // Created afresh, never an existing file under that name.
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The bytes must be on disk before the move makes them the file.
    bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
              written == content.size() && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    // A plain rename refuses an existing target here; this one replaces it,
    // and a failure keeps the old file.
    if (!ok || !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace torva
