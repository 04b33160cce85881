/*
 * Checks how the text given to --port becomes a port name and a device path, and that the names
 * RunPorts prints can be typed back. ResolvePort has three outcomes here: a COM name within range
 * comes back in upper case, a COM number out of range throws CliFailure, and other text is kept as
 * the device path. The system's ports come from a function passed in, so each test decides which
 * ports exist; the last test hands the same one to RunPorts and ResolvePort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/PortChoice.h"
#include "cli/SettingsOutput.h"
#include "support/CapturedOutput.h"
#include "support/TemporaryDirectory.h"

namespace torva::cli {
namespace {

using torva::testing::CapturedOutput;
using torva::testing::CurrentDirectory;
using torva::testing::TemporaryDirectory;

// No port of the machine the tests run on may count.
const SerialPortLister kNoPorts = [] { return std::vector<ListedSerialPort>{}; };

TEST(TorvactlPortChoice, EveryComNumberTheSystemMayHaveIsAPortAndTheWholeNumberCounts) {
    const struct {
        const char* option;
        const char* name;
    } cases[] = {
        {"COM1", "COM1"}, {"com12", "COM12"}, {"COM256", "COM256"}, {"Com300", "COM300"}, {"COM99999", "COM99999"}};
    // The list is empty, so a COM name needs no listed port behind it: "com12" gives COM12 all the
    // same.
    for (const auto& c : cases) EXPECT_EQ(ResolvePort(c.option, ".", kNoPorts).name, c.name) << c.option;
}

TEST(TorvactlPortChoice, NumbersNoSystemHasAreWrongUsage) {
    // Zero, leading zeros and numbers above 99999 are refused. The 13-digit number does not fit 32
    // bits and must end in the same refusal, not in a wrapped value.
    for (const char* option : {"COM0", "com0", "COM007", "COM100000", "COM1234567890123"}) {
        try {
            ResolvePort(option, ".", kNoPorts);
            // Without this line a wrongly accepted number would pass unnoticed, since the checks
            // sit in the catch block.
            ADD_FAILURE() << option << " was taken";
        } catch (const CliFailure& failure) {
            EXPECT_EQ(failure.Status(), kBadUsage) << option;
            EXPECT_EQ(std::string(failure.what()),
                      std::string("--port ") + option + ": the ports are COM1 to COM99999");
        }
    }
}

TEST(TorvactlPortChoice, AnythingElseIsADevicePathAsGiven) {
    for (const char* option : {"/dev/ttyUSB0", "COMX", "./COM3", "COM3a"}) {
        const PortChoice port = ResolvePort(option, ".", kNoPorts);
        EXPECT_EQ(port.name, option);
        EXPECT_EQ(port.devicePath, option);
    }
}

std::string Lowered(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whatever `torvactl ports` lists, far up or not, --port takes in any
// letter case and opens the device the listing shows for it.
TEST(TorvactlPortChoice, PortsListsNothingThatPortRefuses) {
    TemporaryDirectory folder;
    CurrentDirectory here(folder.Path());
    // The links below have relative names, so the test stops here rather than create them in
    // another folder.
    ASSERT_TRUE(here.Entered());
#ifdef _WIN32
    const SerialPortLister machine = [] {
        std::vector<ListedSerialPort> ports(3);
        ports[0].device = "COM3";
        ports[1].device = "COM300";
        ports[2].device = "COM99999";
        return ports;
    };
    const std::size_t expected = 3;
#else
    std::filesystem::create_symlink("/dev/null", "COM300");
    // This link points at nothing, yet it counts among the four expected entries.
    std::filesystem::create_symlink(folder.Path() + "/nowhere", "COM99999");
    const SerialPortLister machine = [] {
        std::vector<ListedSerialPort> ports(2);
        ports[0].device = "/dev/ttyS0";
        ports[0].onBoardUart = true;
        ports[1].device = "/dev/ttyUSB0";
        return ports;
    };
    const std::size_t expected = 4;
#endif
    GlobalOptions options;
    options.json = true;
    CapturedOutput output;
    ASSERT_EQ(RunPorts(options, false, machine), kDone);
    const Json listed = Json::parse(output.Text());
    // The loop below would check nothing on an empty list, so the count comes first.
    ASSERT_EQ(listed.size(), expected) << output.Text();
    for (const Json& port : listed) {
        const std::string name = port["port"];
        for (const std::string& typed : {name, Lowered(name)}) {
            try {
                const PortChoice choice = ResolvePort(typed, ".", machine);
                EXPECT_EQ(choice.name, name) << typed;
                EXPECT_EQ(choice.devicePath, port["device"]) << typed;
            } catch (const CliFailure& failure) {
                ADD_FAILURE() << "--port " << typed << " refused: " << failure.what();
            }
        }
    }
}

}  // namespace
}  // namespace torva::cli
