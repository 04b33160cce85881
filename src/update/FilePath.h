#pragma once

#include <string>

namespace torva {

// The full path of a file listed in a folder: the folder, one separator
// unless the folder already ends with one, and the name.
std::string JoinFilePath(const std::string& folder, const std::string& name);

}  // namespace torva
