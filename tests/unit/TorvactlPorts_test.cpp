// torvactl ports without a probe, on made-up port lists: what a device says
// of itself reaches the terminal escaped and without a repeated maker, and
// the probe's refusals come before any port is listed or touched.
#include <gtest/gtest.h>


#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/PortDescription.h"
#include "support/CapturedOutput.h"

namespace torva::cli {
namespace {

using torva::testing::CapturedOutput;

ListedSerialPort Cable(std::string maker, std::string product) {
    ListedSerialPort cable;
    cable.device = "/dev/ttyUSB0";
    cable.driver = "ftdi_sio";
    cable.bus = "usb";
    cable.usb = UsbIdentity{"0403", "6001", std::move(maker), std::move(product), "A601"};
    return cable;
}

TEST(TorvactlPorts, WhatADeviceSaysOfItselfReachesTheTerminalEscaped) {
    // A cable's texts are written by the device: this one would clear the
    // screen and retitle the terminal, and the name the system keeps for it
    // would turn the text red. It is a port of the system's own form: a
    // device with udev's stable name, or a COM port with Device Manager's.
#ifdef _WIN32
    const char* const namedBySystem = "USB Serial Port \\x1B[31m(COM3)";
#else
    const char* const namedBySystem = "by-id/usb-\\x1B[31m";
#endif
    const SerialPortLister machine = [] {
        ListedSerialPort cable = Cable("\x1b[2J", "Cable\x1b]0;owned\x07");
#ifdef _WIN32
        cable.device = "COM3";
        cable.description = "USB Serial Port \x1b[31m(COM3)";
#else
        cable.byId = "/dev/serial/by-id/usb-\x1b[31m";
#endif
        return std::vector<ListedSerialPort>{cable};
    };
    CapturedOutput output;
    EXPECT_EQ(RunPorts(GlobalOptions{}, false, machine), kDone);
    const std::string text = output.Text();
    ASSERT_FALSE(text.empty()) << "the cable is not listed";
    for (const char c : text)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "a raw control byte in: " << text;
    EXPECT_NE(text.find("\\x1B[2J Cable\\x1B]0;owned\\x07"), std::string::npos) << text;
    EXPECT_NE(text.find(namedBySystem), std::string::npos) << text;
}

TEST(TorvactlPorts, AProductThatBeginsWithTheMakerDoesNotRepeatIt) {
    const struct {
        const char* maker;
        const char* product;
        const char* described;
    } cases[] = {
        {"QEMU", "QEMU USB SERIAL", "QEMU USB SERIAL USB 0403:6001"},
        {"Prolific", "prolific USB-Serial", "prolific USB-Serial USB 0403:6001"},
        {"FTDI", "FT232R USB UART", "FTDI FT232R USB UART USB 0403:6001"},
        {"ACME", "ACMEX Cable", "ACME ACMEX Cable USB 0403:6001"},
        {"", "Cable", "Cable USB 0403:6001"},
        {"QEMU", "QEMU", "QEMU USB 0403:6001"},
    };
    for (const auto& c : cases) {
        NumberedPort port;
        port.number = 1;
        port.listed = Cable(c.maker, c.product);
        port.devicePath = port.listed->device;
        const std::string described = PortDescription(port);
        EXPECT_EQ(described.substr(0, std::string(c.described).size()), c.described) << described;
    }
}

TEST(TorvactlPorts, AProbeRefusesATraceAndABadSpeedBeforeAnyPortIsListed) {
    GlobalOptions traced;
    traced.trace = "trace.txt";
    GlobalOptions badSpeed;
    badSpeed.speed = "12345";
    for (const GlobalOptions& options : {traced, badSpeed}) {
        int listed = 0;
        const SerialPortLister machine = [&] {
            ++listed;
            return std::vector<ListedSerialPort>{Cable("FTDI", "Cable")};
        };
        try {
            RunPorts(options, true, machine);
            ADD_FAILURE() << "no refusal";
        } catch (const CliFailure& failure) {
            EXPECT_EQ(failure.Status(), kBadUsage) << failure.what();
        }
        EXPECT_EQ(listed, 0);
    }
}

}  // namespace
}  // namespace torva::cli
