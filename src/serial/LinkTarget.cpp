/*
 * Checks the path itself without following it, then resolves the whole chain; where that fails,
 * the first link's text is returned.
 */
#include "serial/LinkTarget.h"

#include <filesystem>

namespace torva {

std::string LinkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code unreadable;
    if (!fs::is_symlink(fs::symlink_status(path, unreadable))) return {};
    std::error_code unresolved;
    const fs::path resolved = fs::canonical(path, unresolved);
    return unresolved ? fs::read_symlink(path, unreadable).string() : resolved.string();
}

}  // namespace torva
