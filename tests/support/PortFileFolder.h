#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FileBytes.h"
#include "support/TemporaryDirectory.h"

namespace torva::testing {

// A fresh folder for the port file.
class PortFileTest : public ::testing::Test {
protected:
    TemporaryDirectory folder;
    std::filesystem::path File() const { return std::filesystem::path(folder.Path()) / "COMPORT.DAT"; }
};

}  // namespace torva::testing
