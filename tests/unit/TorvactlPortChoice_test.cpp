/*
 * Checks how ResolvePort sorts a port option into a COM name, a refusal for wrong usage or a plain
 * device path.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/CliFailure.h"
#include "cli/PortChoice.h"

namespace torva::cli {
namespace {

// Lower case is taken, but the name comes back in capitals.
TEST(TorvactlPortChoice, EveryComNumberTheSystemMayHaveIsAPortAndTheWholeNumberCounts) {
    const struct {
        const char* option;
        const char* name;
    } cases[] = {{"COM1", "COM1"}, {"com12", "COM12"}, {"COM256", "COM256"}};
    for (const auto& c : cases) EXPECT_EQ(ResolvePort(c.option).name, c.name) << c.option;
}

TEST(TorvactlPortChoice, NumbersNoSystemHasAreWrongUsage) {
    // COM007 is refused although 7 is within 1 to 256, so the spelling counts as well as the
    // value.
    for (const char* option : {"COM0", "COM257", "COM1000", "COM007"}) {
        try {
            ResolvePort(option);
            ADD_FAILURE() << option << " was taken";
        } catch (const CliFailure& failure) {
            EXPECT_EQ(failure.Status(), kBadUsage) << option;
        }
    }
}

TEST(TorvactlPortChoice, AnythingElseIsADevicePathAsGiven) {
    // Neither COMX nor ./COM3 is COM followed by a number.
    for (const char* option : {"/dev/ttyUSB0", "COMX", "./COM3"}) {
        const PortChoice port = ResolvePort(option);
        EXPECT_EQ(port.name, option);
        EXPECT_EQ(port.devicePath, option);
    }
}

}  // namespace
}  // namespace torva::cli
