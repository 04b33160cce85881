// The start-up on a machine whose ports have no COM names: the port comes
// from the machine's list of ports, numbered, without any link in the
// working folder.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "serial/Clock.h"
#include "serial/PosixSerialPort.h"
#include "session/Session.h"
#include "shell/StartUp.h"
#include "support/EmulatorProcess.h"
#include "support/FileBytes.h"
#include "support/RecordingMessages.h"

namespace torva {
namespace {

using testing::CurrentDirectory;
using testing::EmulatorProcess;
using testing::FileBytes;
using testing::RecordingMessages;
using testing::TemporaryDirectory;

// The only serial port of a laptop: a USB cable at the given device.
SerialPortLister OnlyCableAt(const std::string& device) {
    return [device] {
        ListedSerialPort cable;
        cable.device = device;
        cable.byPath = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0";
        cable.driver = "ftdi_sio";
        cable.bus = "usb";
        cable.usb = UsbIdentity{"0403", "6001", "Maker", "Cable", ""};
        return std::vector<ListedSerialPort>{cable};
    };
}

// The utility started in an empty working folder: no link, no port file.
struct StartUpInEmptyFolder {
    explicit StartUpInEmptyFolder(SerialPortLister list) : port(std::move(list)) {}

    StartUpOutcome Run() {
        StartUpHooks hooks;
        hooks.ChoosePort = [](int) { return 0; };
        return StartUp(session, settings, messages, hooks).Run();
    }

    TemporaryDirectory folder;
    CurrentDirectory here{folder.Path()};
    PosixSerialPort port;
    SystemClock clock;
    Session session{port, clock};
    DeviceSettings settings;
    RecordingMessages messages;
};

TEST(NumberedPortStartUp, TheOnlyCableIsComOneAndTheAdapterIsFoundThereWithoutALink) {
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    const std::string device = std::filesystem::canonical(emulator.LinkPath()).string();

    StartUpInEmptyFolder utility(OnlyCableAt(device));
    ASSERT_TRUE(utility.here.Entered());
    EXPECT_EQ(utility.Run(), StartUpOutcome::Ready);
    EXPECT_TRUE(utility.messages.shown.empty());
    EXPECT_EQ(FileBytes(utility.folder.Path() + "/COMPORT.DAT"), "1\r\n");
    EXPECT_EQ(utility.port.DevicePath(), device);
}

TEST(NumberedPortStartUp, ACableGoneBetweenTheListingAndTheOpenIsReportedLikeAnAbsentPort) {
    TemporaryDirectory unplugged;
    const std::string device = unplugged.Path() + "/ttyUSB0";  // listed, then gone

    PosixSerialPort port(OnlyCableAt(device));
    EXPECT_EQ(port.Open(1).Problem(), PortProblem::Absent);
    EXPECT_FALSE(port.IsOpen());

    StartUpInEmptyFolder utility(OnlyCableAt(device));
    ASSERT_TRUE(utility.here.Entered());
    EXPECT_EQ(utility.Run(), StartUpOutcome::Cancelled);
    ASSERT_EQ(utility.messages.shown.size(), 1u);
    EXPECT_EQ(utility.messages.shown[0].text, "COMﾎﾟｰﾄ 1 がｵｰﾌﾟﾝできません。");
}

}  // namespace
}  // namespace torva
