/*
 * Builds a list of drive roots from the text of a mount table and finds the root a path belongs
 * to. DriveRoots takes the second field of each line, undoes its octal escapes, and adds the
 * removable volumes, sorted, after the root directory and the home folder. DriveOfPath compares a
 * path with such a list by whole path components.
 */
#include "update/DriveRoots.h"

#include <algorithm>
#include <sstream>

#include "update/PathText.h"

namespace torva {

namespace {

// The mount table writes blanks, tabs, newlines and backslashes in a path
// as three octal digits after a backslash.
std::string Unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + i + 1, field.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; })) {
            // The first digit weighs 64, the second 8: \040 gives 0 + 4 * 8 + 0 = 32, a blank.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool IsRemovableMediaPlace(const std::string& path) {
    for (const char* prefix : {"/media/", "/mnt/", "/run/media/"}) {
        // Something must follow the prefix: /media/usb passes, /media/ alone does not.
        if (path.rfind(prefix, 0) == 0 && path.size() > std::string(prefix).size()) return true;
    }
    return path == "/mnt" || path == "/media";
}

// Whether path is root or lies below it: "/" and "C:\" hold what starts
// with them, "/home/user" holds "/home/user/fw" but not "/home/username".
bool Holds(const std::string& root, const std::string& path) {
    if (root.empty() || path.rfind(root, 0) != 0) return false;
    return path.size() == root.size() || IsPathSeparator(root.back()) || IsPathSeparator(path[root.size()]);
}

}  // namespace

std::vector<std::string> DriveRoots(const std::string& mountTable, const std::string& home) {
    std::vector<std::string> roots{"/"};
    // Trailing slashes go first, so that /home/user/ and /home/user count as one; empty, relative
    // and repeated paths are dropped.
    const auto add = [&roots](std::string path) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (!path.empty() && path.front() == '/' && std::find(roots.begin(), roots.end(), path) == roots.end())
            roots.push_back(std::move(path));
    };
    add(home);
    std::vector<std::string> volumes;
    std::istringstream lines(mountTable);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint)) continue;
        mountPoint = Unescape(mountPoint);
        if (IsRemovableMediaPlace(mountPoint)) volumes.push_back(mountPoint);
    }
    std::sort(volumes.begin(), volumes.end());
    for (auto& volume : volumes) add(std::move(volume));
    return roots;
}

std::string DriveOfPath(const std::string& path, const std::vector<std::string>& roots) {
    std::string best;
    for (const std::string& root : roots) {
        // The longest root wins whatever the order: of / and /media/usb, the path /media/usb/fw
        // gets /media/usb.
        if (Holds(root, path) && root.size() > best.size()) best = root;
    }
    // With no roots at all the result is empty.
    if (best.empty() && !roots.empty()) return roots.front();
    return best;
}

}  // namespace torva
