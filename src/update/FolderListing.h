#pragma once

#include <string>
#include <vector>

namespace torva {

// What the directory and file lists of the update screen show. Names are
// the file system's own bytes, sorted without regard to letter case; names
// starting with "." are hidden, as hidden files are on the desktop the
// screen comes from.

// The folders directly inside folder; empty when it cannot be read.
std::vector<std::string> ListSubfolders(const std::string& folder);

// The files directly inside folder whose names match the pattern (links
// followed; folders, FIFOs and devices left out); empty when it cannot be
// read.
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern);

// Whether folder is a folder that can be listed (a drive that is ready).
bool IsReadableFolder(const std::string& folder);

// The folders from the root down to folder itself: "/a/b" gives "/", "/a",
// "/a/b".
std::vector<std::string> FolderChain(const std::string& folder);

}  // namespace torva
