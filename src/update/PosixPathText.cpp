/*
 * Paths pass between text and std::filesystem as unchanged bytes here, so a name that is not valid
 * UTF-8 survives the round trip. The drive error guard has nothing to switch.
 */
#include "update/PathText.h"

namespace torva {

char PathSeparator() { return '/'; }

bool IsPathSeparator(char c) { return c == '/'; }

std::filesystem::path PathOfText(const std::string& text) { return std::filesystem::path(text); }

std::string TextOfPath(const std::filesystem::path& path) { return path.native(); }

bool IsHiddenEntry(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().native();
    return name.empty() || name.front() == '.';
}

QuietDriveErrors::QuietDriveErrors() = default;
QuietDriveErrors::~QuietDriveErrors() = default;

}  // namespace torva
