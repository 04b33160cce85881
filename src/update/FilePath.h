#pragma once

#include <string>

namespace torva {

// The full path of a file listed in a folder: the folder, this system's
// separator ("\" on Windows, "/" elsewhere) unless the folder already ends
// with one, and the name. "C:\" and "A.BIN" give "C:\A.BIN".
std::string JoinFilePath(const std::string& folder, const std::string& name);

// What the directory list shows for a folder: its last name, or the whole
// path for a root ("/", "C:\").
std::string FolderName(const std::string& folder);

}  // namespace torva
