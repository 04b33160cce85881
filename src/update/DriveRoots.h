#pragma once

#include <string>
#include <vector>

namespace torva {

// What the drive list offers on a system without drive letters: the root
// directory, the home folder, and the volumes mounted where removable media
// go (/media, /mnt, /run/media), in that order, each once.
// mountTable is text in the form of /proc/self/mounts.
std::vector<std::string> DriveRoots(const std::string& mountTable, const std::string& home);

// The same for this system: its mount table and the user's home folder
// (POSIX systems only).
std::vector<std::string> SystemDriveRoots();

// The drive a path lies on: the longest of the roots that holds it.
std::string DriveOfPath(const std::string& path, const std::vector<std::string>& roots);

}  // namespace torva
