#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace torva::testing {

// A file's bytes read and written as they are; a file that cannot be read
// gives an empty text.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace torva::testing
