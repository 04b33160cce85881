/*
 * Checks how NumberPorts hands out COM numbers to listed serial ports around the numbers that
 * existing entries already hold. The helpers build made-up ports, so no hardware is touched, and
 * Names flattens a result into strings that a table of cases can compare whole. The first test
 * passes no entries and pins the order alone, the second adds entries that reserve numbers, and
 * the third looks at the fields behind the strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/ComName.h"
#include "serial/PortNumbering.h"

namespace torva {
namespace {

ListedSerialPort OnBoard(const std::string& name) {
    ListedSerialPort port;
    port.device = "/dev/" + name;
    port.driver = "serial";
    port.bus = "pnp";
    port.onBoardUart = true;
    return port;
}

// A USB cable in the given socket; an empty socket has no by-path name, an
// empty serial number no by-id name.
ListedSerialPort Usb(const std::string& name, const std::string& socket, const std::string& serial = "A601") {
    ListedSerialPort port;
    port.device = "/dev/" + name;
    // The link name stays empty without a serial number, yet the USB identity below is set either
    // way, so such a port still counts as a USB one.
    if (!serial.empty()) port.byId = "/dev/serial/by-id/usb-Maker_Cable_" + serial + "-if00-port0";
    if (!socket.empty()) port.byPath = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:" + socket + ":1.0-port0";
    port.driver = "ftdi_sio";
    port.bus = "usb";
    port.usb = UsbIdentity{"0403", "6001", "Maker", "Cable", serial};
    return port;
}

// "COM<n>=<device>" for each port, in number order.
std::vector<std::string> Names(const std::vector<NumberedPort>& numbered) {
    std::vector<std::string> names;
    // Keeps the order NumberPorts returned, so a wrongly sorted result fails too. An entry's
    // devicePath is its own name, which is why entries read "COM1=COM1" in the tables below.
    for (const NumberedPort& port : numbered) names.push_back(ComName(port.number) + "=" + port.devicePath);
    return names;
}

// The inputs are shuffled and mix one and two digits on purpose: compared as plain text, ttyS10
// would come before ttyS2 and socket 10 before socket 2.
TEST(PortNumbering, OnBoardUartsFirstThenCablesBySocketThenTheRestByName) {
    const struct {
        const char* what;
        std::vector<ListedSerialPort> ports;
        std::vector<std::string> names;
    } cases[] = {
        {"a laptop's only cable", {Usb("ttyUSB0", "1")}, {"COM1=/dev/ttyUSB0"}},
        {"no ports at all", {}, {}},
        {"on-board ports keep their own order, ttyS10 after ttyS2",
         {Usb("ttyUSB0", "1"), OnBoard("ttyS10"), OnBoard("ttyS2"), OnBoard("ttyS0")},
         {"COM1=/dev/ttyS0", "COM2=/dev/ttyS2", "COM3=/dev/ttyS10", "COM4=/dev/ttyUSB0"}},
        {"cables by the socket they are in, not by the order they were plugged in",
         {Usb("ttyUSB0", "3", "B1"), Usb("ttyUSB1", "2", "B2"), Usb("ttyUSB2", "10", "B3")},
         {"COM1=/dev/ttyUSB1", "COM2=/dev/ttyUSB0", "COM3=/dev/ttyUSB2"}},
        {"a port without a by-id name is numbered like any other",
         {Usb("ttyACM0", "2", ""), Usb("ttyUSB0", "1")},
         {"COM1=/dev/ttyUSB0", "COM2=/dev/ttyACM0"}},
        {"ports without a by-path name come last, by device name",
         {Usb("ttyACM10", ""), Usb("ttyACM2", ""), Usb("ttyUSB0", "4")},
         {"COM1=/dev/ttyUSB0", "COM2=/dev/ttyACM2", "COM3=/dev/ttyACM10"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(NumberPorts(c.ports, {})), c.names) << c.what;
}

TEST(PortNumbering, AnEntryKeepsItsNumberAndItsPortGetsNoSecondOne) {
    // Without entries these three would be COM1 to COM3 in this order. The by-id case below takes
    // its link from ports[1], so reordering the list changes what that case tests.
    const std::vector<ListedSerialPort> ports{OnBoard("ttyS0"), Usb("ttyUSB0", "1", "B1"), Usb("ttyUSB1", "2", "B2")};
    const struct {
        const char* what;
        std::vector<ComEntry> entries;
        std::vector<std::string> names;
    } cases[] = {
        {"an entry leading to a listed cable",
         {{1, "/dev/ttyUSB1"}},
         {"COM1=COM1", "COM2=/dev/ttyS0", "COM3=/dev/ttyUSB0"}},
        {"an entry naming a cable by its by-id name",
         {{3, ports[1].byId}},
         {"COM1=/dev/ttyS0", "COM2=/dev/ttyUSB1", "COM3=COM3"}},
        {"an entry leading nowhere keeps its number, the ports all keep theirs",
         {{1, "/dev/ttyUSB7"}},
         {"COM1=COM1", "COM2=/dev/ttyS0", "COM3=/dev/ttyUSB0", "COM4=/dev/ttyUSB1"}},
        {"an entry far up leaves the low numbers to the ports",
         {{12, "/dev/pts/3"}},
         {"COM1=/dev/ttyS0", "COM2=/dev/ttyUSB0", "COM3=/dev/ttyUSB1", "COM12=COM12"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(NumberPorts(ports, c.entries)), c.names) << c.what;
}

TEST(PortNumbering, AnEntryCarriesTheDetailsOfThePortItLeadsTo) {
    // Entry 2 takes ttyUSB0 and entry 5 leads nowhere, so ttyS0 gets the free number 1. The result
    // holds COM1, COM2 and COM5 at indices 0, 1 and 2.
    const auto numbered = NumberPorts({OnBoard("ttyS0"), Usb("ttyUSB0", "1", "B1")}, {{2, "/dev/ttyUSB0"}, {5, ""}});
    ASSERT_EQ(numbered.size(), 3u);
    EXPECT_TRUE(numbered[1].fromEntry);
    // Stops the test here if either part is missing, since the next line dereferences both.
    ASSERT_TRUE(numbered[1].listed && numbered[1].listed->usb);
    EXPECT_EQ(numbered[1].listed->usb->serialNumber, "B1");
    EXPECT_FALSE(numbered[0].fromEntry);
    EXPECT_EQ(numbered[0].listed->device, "/dev/ttyS0");
    EXPECT_TRUE(numbered[2].fromEntry);
    EXPECT_FALSE(numbered[2].listed) << "an entry that is no link leads to no listed port";
    EXPECT_EQ(numbered[1].target, "/dev/ttyUSB0");
    EXPECT_EQ(numbered[0].target, "") << "a listed port is no entry";
    EXPECT_EQ(numbered[2].target, "");
}

}  // namespace
}  // namespace torva
