/*
 * Joins a folder and a name, and takes a folder's last name for display.
 */
#include "update/FilePath.h"

#include "update/PathText.h"

namespace torva {

std::string JoinFilePath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && IsPathSeparator(folder.back())) return folder + name;
    return folder + PathSeparator() + name;
}

std::string FolderName(const std::string& folder) {
    const std::filesystem::path path = PathOfText(folder);
    const std::filesystem::path name = path.filename();
    // A root has no relative part, and a trailing separator leaves no filename; both give the text
    // back unchanged.
    if (!path.has_relative_path() || name.empty()) return folder;
    return TextOfPath(name);
}

}  // namespace torva
