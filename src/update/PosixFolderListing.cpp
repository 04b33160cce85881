/*
 * Does the folder listing with plain POSIX calls, handling paths as byte strings throughout. Both
 * list functions go through List, which reads the directory, drops dot names, checks each entry's
 * type and sorts what is left. A folder that cannot be opened gives an empty list.
 */
#include "update/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "update/FilePath.h"
#include "update/FilePattern.h"

namespace torva {

namespace {

enum class Kind { Folder, File };

std::vector<std::string> List(const std::string& folder, Kind kind, const std::string& pattern) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        // Copied at once, since the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.') continue;
        struct stat status {};
        // stat follows links, so a link to a folder lists as a folder and a dangling link is
        // skipped.
        if (stat(JoinFilePath(folder, name).c_str(), &status) != 0) continue;
        const bool wanted = kind == Kind::Folder ? S_ISDIR(status.st_mode)
                                                 : S_ISREG(status.st_mode) && MatchesPattern(name, pattern);
        if (wanted) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return names;
}

}  // namespace

std::vector<std::string> ListSubfolders(const std::string& folder) { return List(folder, Kind::Folder, {}); }

std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern) {
    return List(folder, Kind::File, pattern);
}

bool IsReadableFolder(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    closedir(dir);
    return true;
}

std::vector<std::string> FolderChain(const std::string& folder) {
    // The first character is taken to be the root slash and is not looked at. For "/a/b/" the
    // slash found at 2 gives "/a", the one at 4 gives "/a/b", and start 5 ends the loop. Doubled
    // slashes make end equal start and add nothing.
    std::vector<std::string> chain{"/"};
    std::size_t start = 1;
    while (start < folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        if (end > start) chain.push_back(folder.substr(0, end));
        start = end + 1;
    }
    return chain;
}

}  // namespace torva
