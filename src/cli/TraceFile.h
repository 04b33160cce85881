#pragma once

#include <cstdio>
#include <string>

namespace torva::cli {

// Opens the file --trace names: none for an empty path, standard error for
// "-". A file that cannot be written ends the command (kBadUsage). One file
// per platform.
std::FILE* OpenTraceFile(const std::string& path);

}  // namespace torva::cli
