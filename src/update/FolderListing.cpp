/*
 * Lists a folder through std::filesystem, tests whether one can be opened, and breaks a folder
 * path into its ancestors. ListSubfolders and ListMatchingFiles share List and differ only in the
 * kind of entry it keeps. Text turns into a path on entry and back into text on the way out
 * through PathOfText and TextOfPath, so the platform's spelling of paths stays out of this code.
 * File system errors are taken as error codes and end in a shorter or empty list.
 */
#include "update/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "update/FilePattern.h"
#include "update/PathText.h"

namespace torva {

namespace {

enum class Kind { Folder, File };

// The casts matter: tolower is undefined for a negative char, which a byte above 0x7F can be.
// Names that differ only in case count as equal, so their order among themselves is not fixed.
bool CaseBlindLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::vector<std::string> List(const std::string& folder, Kind kind, const std::string& pattern) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // Held until the walk ends, because the status calls below reach the drive as well as the
    // opening.
    const QuietDriveErrors quiet;
    std::error_code error;
    fs::directory_iterator entries(PathOfText(folder), error);
    // An entry that cannot be read is passed over, as is the rest of a
    // folder that fails part way.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        if (IsHiddenEntry(entry)) continue;
        std::error_code statusError;
        const fs::file_status status = entry.status(statusError);  // links followed
        if (statusError) continue;
        const std::string name = TextOfPath(entry.path().filename());
        // The pattern is tested for files only; ListSubfolders passes an empty one that is not
        // looked at.
        const bool wanted = kind == Kind::Folder ? fs::is_directory(status)
                                                 : fs::is_regular_file(status) && MatchesPattern(name, pattern);
        if (wanted) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), CaseBlindLess);
    return names;
}

}  // namespace

std::vector<std::string> ListSubfolders(const std::string& folder) { return List(folder, Kind::Folder, {}); }

std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern) {
    return List(folder, Kind::File, pattern);
}

bool IsReadableFolder(const std::string& folder) {
    const QuietDriveErrors quiet;
    std::error_code error;
    const std::filesystem::directory_iterator entries(PathOfText(folder), error);
    return !error;
}

std::vector<std::string> FolderChain(const std::string& folder) {
    const std::filesystem::path path = PathOfText(folder);
    // For "/a/b" the root path is "/", then the loop appends "a" and "b" to give "/a" and "/a/b".
    // A folder with no root starts the chain with an empty string.
    std::filesystem::path step = path.root_path();
    std::vector<std::string> chain{TextOfPath(step)};
    for (const std::filesystem::path& part : path.relative_path()) {
        if (part.empty()) continue;  // a trailing separator
        step /= part;
        chain.push_back(TextOfPath(step));
    }
    return chain;
}

}  // namespace torva
