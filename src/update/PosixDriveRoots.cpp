/*
 * Collects the text of the mount table and the user's home folder and hands both to DriveRoots,
 * which makes the list.
 */
#include "update/DriveRoots.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace torva {

namespace {

std::string HomeFolder() {
    // HOME counts only when absolute; otherwise the user's password entry is asked, and failing
    // that the result is empty.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return {};
}

}  // namespace

std::vector<std::string> SystemDriveRoots() {
    // A table that cannot be opened reads as empty text.
    std::ifstream mounts("/proc/self/mounts");
    const std::string table((std::istreambuf_iterator<char>(mounts)), std::istreambuf_iterator<char>());
    return DriveRoots(table, HomeFolder());
}

std::string DriveCaption(const std::string& root) { return root; }

}  // namespace torva
