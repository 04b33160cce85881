#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EmulatorProcess.h"

namespace torva::testing {
namespace {

// Bad charge and record flags end the emulator with a message before it
// makes its link; a FIFO for the records must not hold it.
TEST(EmulatorDisplayFlags, BadChargeAndRecordFlagsAreRefused) {
    TemporaryDirectory files;
    const std::string fifo = (std::filesystem::path(files.Path()) / "records.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--records", fifo}, "not a regular file"},
        {{"--records", files.Path() + "/missing"}, "No such file"},
        {{"--total-charge", "3=10"}, "PORT=TEXT"},
        {{"--last-charge", "1"}, "PORT=TEXT"},
    };
    for (const Case& c : cases) {
        EmulatorProcess emulator(c.args);
        EXPECT_FALSE(emulator.Started()) << c.args[0];
        EXPECT_NE(emulator.Problem().find(c.message), std::string::npos) << emulator.Problem();
    }
}

}  // namespace
}  // namespace torva::testing
