#pragma once

#include <string>
#include <vector>

namespace torva {

// What the drive list offers on a system without drive letters: the root
// directory, the home folder, and the volumes mounted where removable media
// go (/media, /mnt, /run/media), in that order, each once.
// mountTable is text in the form of /proc/self/mounts.
std::vector<std::string> DriveRoots(const std::string& mountTable, const std::string& home);

// The drives of this system: on Windows the drive letters that exist
// ("C:\", "D:\", …), elsewhere DriveRoots() over the mount table and the
// user's home folder.
std::vector<std::string> SystemDriveRoots();

// How the drive list shows a root: on Windows the letter in lower case, a
// colon and the volume label in brackets when there is one ("c: [SYSTEM]");
// elsewhere the root's path. A drive that is not ready shows its letter
// alone, and no message.
std::string DriveCaption(const std::string& root);

// The drive a path lies on: the longest of the roots that holds it, the
// first root when none does.
std::string DriveOfPath(const std::string& path, const std::vector<std::string>& roots);

}  // namespace torva
