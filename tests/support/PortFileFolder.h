#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TemporaryDirectory.h"

namespace torva::testing {

// A fresh folder for the port file, and the file's bytes read and written
// as they are.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PortFileTest : public ::testing::Test {
protected:
    TemporaryDirectory folder;
    std::filesystem::path File() const { return std::filesystem::path(folder.Path()) / "COMPORT.DAT"; }
};

}  // namespace torva::testing
