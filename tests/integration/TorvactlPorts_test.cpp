// torvactl ports on a machine given through the port list: the numbering,
// and --probe against torva-emulator, a port another program holds and a
// port that has gone since it was listed.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/SettingsOutput.h"
#include "serial/PosixSerialPort.h"
#include "support/CapturedOutput.h"
#include "support/EmulatorProcess.h"

namespace torva::cli {
namespace {

using torva::testing::CurrentDirectory;
using torva::testing::EmulatorProcess;
using torva::testing::TemporaryDirectory;

using torva::testing::CapturedOutput;
// getline drops the newline and adds no empty entry for a final one, so "a\nb\n" gives two lines.
// The tests rely on this when they compare the number of lines with the number of ports.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An on-board port whose device another program holds, the adapter on a USB
// cable, and a cable unplugged since the listing.
class PortsOnAMachine : public ::testing::Test {
protected:
    // Both emulators must be running before Device() is called, because it resolves a link that
    // has to exist. The holder then keeps the on-board port open for the whole test, which is what
    // makes a probe of it fail as in use.
    void SetUp() override {
        ASSERT_TRUE(adapter.Started()) << adapter.Problem();
        ASSERT_TRUE(heldLine.Started()) << heldLine.Problem();
        ASSERT_TRUE(here.Entered());
        ASSERT_TRUE(holder.OpenPath(Device(heldLine)));
    }

    // Follows the emulator's link to the real terminal path, so expected texts can be compared
    // with the device exactly as listed. canonical throws if the link leads nowhere.
    static std::string Device(const EmulatorProcess& emulator) {
        return std::filesystem::canonical(emulator.LinkPath()).string();
    }

    // The lister keeps a pointer to the fixture and resolves the paths on each call, so it must
    // not be used after the test has ended.
    SerialPortLister Machine() const {
        return [this] {
            ListedSerialPort onBoard;
            onBoard.device = Device(heldLine);
            onBoard.onBoardUart = true;
            onBoard.driver = "serial";
            onBoard.bus = "pnp";
            ListedSerialPort cable;
            cable.device = Device(adapter);
            cable.byId = "/dev/serial/by-id/usb-Maker_Cable_A601-if00-port0";
            cable.byPath = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0";
            cable.driver = "ftdi_sio";
            cable.bus = "usb";
            cable.usb = UsbIdentity{"0403", "6001", "Maker", "Cable", "A601"};
            // The copy keeps the by-id name, the driver and the USB identity, serial number A601
            // included. Only the device and the by-path name tell the two cables apart.
            ListedSerialPort unplugged = cable;
            unplugged.device = folder.Path() + "/ttyUSB1";
            unplugged.byPath = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0";
            // The order is the reverse of the numbers expected below: the on-board port comes last
            // here but must become COM1, so numbers taken from the list order would fail the
            // tests.
            return std::vector<ListedSerialPort>{unplugged, cable, onBoard};
        };
    }

    EmulatorProcess adapter;
    EmulatorProcess heldLine;
    PosixSerialPort holder;
    TemporaryDirectory folder;
    // Must stay below folder, whose path it needs when it is built. Destruction runs the other
    // way, so this goes before the folder, and holder before the emulator whose terminal it has
    // open.
    CurrentDirectory here{folder.Path()};
};

TEST_F(PortsOnAMachine, EachPortALineWithItsNumberDeviceAndDescription) {
    CapturedOutput output;
    EXPECT_EQ(RunPorts(GlobalOptions{}, false, Machine()), kDone);
    const auto lines = Lines(output.Text());
    ASSERT_EQ(lines.size(), 3u) << output.Text();
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(lines[0].rfind("COM1  " + Device(heldLine), 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("on-board UART"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("COM2  " + Device(adapter), 0), 0u) << lines[1];
    for (const char* detail : {"Maker Cable", "USB 0403:6001 serial A601", "driver ftdi_sio", "by-id/usb-Maker"})
        EXPECT_NE(lines[1].find(detail), std::string::npos) << detail << " in " << lines[1];
    // Without a probe the missing device is still listed with its number.
    EXPECT_EQ(lines[2].rfind("COM3  " + folder.Path() + "/ttyUSB1", 0), 0u) << lines[2];
}

TEST_F(PortsOnAMachine, ProbeNamesThePortTheAdapterAnswersOnAndSkipsTheOthersSayingWhy) {
    CapturedOutput output;
    // Two of the three ports are skipped, yet the command still ends with kDone.
    EXPECT_EQ(RunPorts(GlobalOptions{}, true, Machine()), kDone);
    const auto lines = Lines(output.Text());
    ASSERT_EQ(lines.size(), 3u) << output.Text();
    // The expected text stops before the name of the holder, which here is the test process
    // itself.
    EXPECT_NE(lines[0].find("[skipped: cannot open port COM1: " + Device(heldLine) + " is in use by"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("[TORVA at 230400 bit/s]"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("[skipped: cannot open port COM3: " + folder.Path() + "/ttyUSB1 does not exist]"),
              std::string::npos)
        << lines[2];
}

TEST_F(PortsOnAMachine, ProbeAsJsonIsOneArrayWithEachPortsOutcome) {
    GlobalOptions options;
    options.json = true;
    CapturedOutput output;
    EXPECT_EQ(RunPorts(options, true, Machine()), kDone);
    // parse throws on anything before or after the one JSON value, so this also shows that no
    // plain text is mixed into the output.
    const auto ports = nlohmann::json::parse(output.Text());
    ASSERT_EQ(ports.size(), 3u) << output.Text();
    EXPECT_EQ(ports[0]["probe"]["result"], "skipped");
    EXPECT_EQ(ports[1]["port"], "COM2");
    EXPECT_EQ(ports[1]["usb"]["serial-number"], "A601");
    EXPECT_EQ(ports[1]["probe"]["result"], "adapter");
    EXPECT_EQ(ports[1]["probe"]["speed"], 230400);
    EXPECT_EQ(ports[2]["probe"]["result"], "skipped");
}

// The one port name that --port once refused: an entry far up the numbers,
// as the listing shows it, is the port --port opens, and probe names the
// device the listing says the entry leads to.
TEST_F(PortsOnAMachine, AnEntryFarUpIsThePortThatPortOpens) {
    // The relative name lands in the fixture's folder, the current directory. The adapter's cable
    // is then listed under this entry instead of a low number, so the count stays three and COM300
    // comes last.
    std::filesystem::create_symlink(Device(adapter), "COM300");
    GlobalOptions listing;
    listing.json = true;
    Json ports;
    {
        CapturedOutput output;
        ASSERT_EQ(RunPorts(listing, false, Machine()), kDone);
        // Copied out because the block ends this capture before the one for RunProbe begins.
        ports = Json::parse(output.Text());
    }
    ASSERT_EQ(ports.size(), 3u) << ports.dump();
    const Json& farUp = ports[2];
    EXPECT_EQ(farUp["port"], "COM300");
    EXPECT_EQ(farUp["leads-to"], Device(adapter));
    EXPECT_EQ(farUp["usb"]["serial-number"], "A601") << "the cable it leads to, numbered once";

    GlobalOptions probe;
    // Lower case on purpose: the output must still name the port COM300.
    probe.port = "com300";
    CapturedOutput output;
    EXPECT_EQ(RunProbe(probe), kDone);
    EXPECT_NE(output.Text().find("port = COM300\ndevice = " + Device(adapter) + "\n"), std::string::npos)
        << output.Text();
}

// A line where nothing answers at the one speed asked for: no adapter, and
// what happened there.
TEST(TorvactlPortsProbe, APortWithoutAnAdapterSaysWhatHappenedAtEachSpeed) {
    // This emulator answers at 9600 only, while the probe below is limited to 230400, so silence
    // is certain.
    EmulatorProcess elsewhere({"--speed", "9600"});
    ASSERT_TRUE(elsewhere.Started()) << elsewhere.Problem();
    const std::string device = std::filesystem::canonical(elsewhere.LinkPath()).string();
    const SerialPortLister machine = [&] {
        ListedSerialPort onBoard;
        onBoard.device = device;
        onBoard.onBoardUart = true;
        return std::vector<ListedSerialPort>{onBoard};
    };
    GlobalOptions options;
    options.speed = "230400";
    for (const bool json : {false, true}) {
        options.json = json;
        CapturedOutput output;
        EXPECT_EQ(RunPorts(options, true, machine), kDone);
        if (!json) {
            const auto lines = Lines(output.Text());
            // One line for the port and one indented line for the single speed tried.
            ASSERT_EQ(lines.size(), 2u) << output.Text();
            EXPECT_NE(lines[0].find("[no adapter]"), std::string::npos) << lines[0];
            EXPECT_EQ(lines[1].rfind("    230400 bit/s: ", 0), 0u) << lines[1];
            continue;
        }
        const Json ports = Json::parse(output.Text());
        ASSERT_EQ(ports.size(), 1u) << output.Text();
        EXPECT_EQ(ports[0]["probe"]["result"], "no-adapter");
        ASSERT_EQ(ports[0]["probe"]["speeds"].size(), 1u) << output.Text();
        EXPECT_EQ(ports[0]["probe"]["speeds"][0]["speed"], 230400);
    }
}

}  // namespace
}  // namespace torva::cli
