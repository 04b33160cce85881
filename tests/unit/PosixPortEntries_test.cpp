// Where an entry COM<n> of the working folder leads, read once: the port's
// number, `torvactl ports` as text and JSON, and probe's device line agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/PortDescription.h"
#include "serial/LinkTarget.h"
#include "serial/PortNames.h"
#include "support/TemporaryDirectory.h"

namespace torva::cli {
namespace {

using torva::testing::CurrentDirectory;
using torva::testing::TemporaryDirectory;

TEST(PosixPortEntries, AnEntryLeadsWhereItsLinkEndsElseToTheLinksOwnTextAndAFileStandsForItself) {
    TemporaryDirectory folder;
    CurrentDirectory here(folder.Path());
    ASSERT_TRUE(here.Entered());
    namespace fs = std::filesystem;
    fs::create_symlink("/dev/null", "null");
    fs::create_symlink(folder.Path() + "/null", "COM1");  // a chain of links
    fs::create_symlink("gone/ttyUSB7", "COM2");           // leads nowhere
    std::ofstream("COM3") << "a file";
    std::ofstream("com4") << "no port: the letter case counts";
    const SerialPortLister cable = [] {
        ListedSerialPort port;
        port.device = "/dev/ttyUSB0";
        return std::vector<ListedSerialPort>{port};
    };

    const struct {
        const char* entry;
        const char* target;
        std::string shown;
        Json leadsTo;
    } cases[] = {
        {"COM1", "/dev/null", "COM1 -> /dev/null", "/dev/null"},
        {"COM2", "gone/ttyUSB7", "COM2 -> gone/ttyUSB7", "gone/ttyUSB7"},
        {"COM3", "", "COM3", nullptr},
    };
    const std::vector<NumberedPort> numbered = NumberedSerialPorts(cable);
    ASSERT_EQ(numbered.size(), 4u);
    EXPECT_EQ(numbered[3].number, 4);
    EXPECT_EQ(numbered[3].devicePath, "/dev/ttyUSB0") << "the file com4 took no number";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const NumberedPort& port = numbered[i];
        EXPECT_TRUE(port.fromEntry) << c.entry;
        EXPECT_EQ(port.devicePath, c.entry);
        EXPECT_EQ(port.target, c.target) << c.entry;
        EXPECT_EQ(ShownDevice(port), c.shown) << c.entry;
        EXPECT_EQ(PortToJson(port)["leads-to"], c.leadsTo) << c.entry;
        // What probe's device line shows for the port opened through it.
        EXPECT_EQ(LinkTarget(port.devicePath), c.target) << c.entry;
    }
}

}  // namespace
}  // namespace torva::cli
