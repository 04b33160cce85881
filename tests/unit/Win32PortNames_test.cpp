/*
 * Checks the two ways a COM number becomes a device path, and how NumberedSerialPorts filters and
 * sorts a made-up list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/PortNames.h"

namespace torva {
namespace {

TEST(Win32PortNames, TheUtilityKeepsItsLastDigitWhileTorvactlTakesTheWholeNumber) {
    const struct {
        int number;
        const char* utility;
        const char* torvactl;
    } cases[] = {
        {3, "\\\\.\\COM3", "\\\\.\\COM3"},
        {12, "\\\\.\\COM2", "\\\\.\\COM12"},
        {10, "", "\\\\.\\COM10"},
    };
    // The utility's form keeps the number modulo ten: 12 opens COM2, while 10 leaves 0 and gives
    // an empty path.
    for (const auto& c : cases) {
        EXPECT_EQ(DevicePathForLastDigit(c.number), c.utility) << c.number;
        EXPECT_EQ(DevicePathForComNumber(c.number), c.torvactl) << c.number;
    }
}

TEST(Win32PortNames, TheSystemsComPortsInNumberOrderAndNothingElse) {
    const SerialPortLister list = [] {
        std::vector<ListedSerialPort> ports(4);
        ports[0].device = "COM12";
        ports[1].device = "COM3";
        ports[2].device = "CNCA0";  // a port under a name of its own
        ports[3].device = "COM0";
        return ports;
    };
    const auto numbered = NumberedSerialPorts(list);
    // CNCA0 and COM0 drop out, leaving two of four; the assertion also guards the indexing below.
    ASSERT_EQ(numbered.size(), 2u);
    EXPECT_EQ(numbered[0].number, 3);
    EXPECT_EQ(numbered[1].number, 12);
    EXPECT_EQ(numbered[1].devicePath, "\\\\.\\COM12");
    // Each entry must keep its own listed port through the sorting.
    EXPECT_EQ(numbered[1].listed->device, "COM12");
}

}  // namespace
}  // namespace torva
