#include "update/PathText.h"

#include <windows.h>

#include "common/WideText.h"

namespace torva {

char PathSeparator() { return '\\'; }

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::filesystem::path PathOfText(const std::string& text) { return std::filesystem::path(WideOfUtf8(text)); }

std::string TextOfPath(const std::filesystem::path& path) { return Utf8OfWide(path.native()); }

bool IsHiddenEntry(const std::filesystem::directory_entry& entry) {
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test an entry whose
    // attributes cannot be read would count as hidden.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

QuietDriveErrors::QuietDriveErrors() {
    DWORD previous = 0;
    // The mode belongs to the calling thread, so a guard must be destroyed on the thread that made
    // it; nested guards restore in reverse order.
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    previousMode_ = previous;
}

QuietDriveErrors::~QuietDriveErrors() { SetThreadErrorMode(previousMode_, nullptr); }

}  // namespace torva
