// The udev listing's rules on tables of made-up devices, as udev would
// show them on kernels old and new, with and without a udev database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "serial/UdevSerialPorts.h"

namespace torva {
namespace {

using Parent = std::shared_ptr<const UdevDevice>;

Parent Above(std::string sysname, std::string subsystem, std::string driver, Parent parent = nullptr,
             std::string devtype = {}, std::map<std::string, std::string> attributes = {}) {
    auto device = std::make_shared<UdevDevice>();
    device->sysname = std::move(sysname);
    device->subsystem = std::move(subsystem);
    device->driver = std::move(driver);
    device->parent = std::move(parent);
    device->devtype = std::move(devtype);
    device->attributes = std::move(attributes);
    return device;
}

UdevDevice Tty(std::string sysname, Parent parent, std::string type = {}, std::vector<std::string> devlinks = {}) {
    UdevDevice tty;
    tty.devnode = "/dev/" + sysname;
    tty.sysname = std::move(sysname);
    tty.subsystem = "tty";
    tty.parent = std::move(parent);
    if (!type.empty()) tty.attributes["type"] = type;
    tty.devlinks = std::move(devlinks);
    return tty;
}

// One line per port with everything the listing filled in.
std::string Summary(const ListedSerialPort& port) {
    std::string text = port.device + " driver=" + port.driver + " bus=" + port.bus +
                       (port.onBoardUart ? " on-board" : "") + " by-id=" + port.byId + " by-path=" + port.byPath;
    if (port.usb)
        text += " usb=" + port.usb->vendorId + ":" + port.usb->productId + "/" + port.usb->manufacturer + "/" +
                port.usb->product + "/" + port.usb->serialNumber;
    return text;
}

std::vector<std::string> Listed(const UdevView& view) {
    std::vector<std::string> lines;
    for (const ListedSerialPort& port : SerialPortsOf(view)) lines.push_back(Summary(port));
    return lines;
}

Parent FtdiCable(const std::string& serial) {
    const Parent usbDevice = Above("1-1", "usb", "usb", Above("usb1", "usb", "usb"), "usb_device",
                                   {{"idVendor", "0403"},
                                    {"idProduct", "6001"},
                                    {"manufacturer", "FTDI"},
                                    {"product", "FT232R USB UART"},
                                    {"serial", serial}});
    const Parent interface = Above("1-1:1.0", "usb", "ftdi_sio", usbDevice, "usb_interface");
    return Above("ttyUSB0", "usb-serial", "ftdi_sio", interface);
}

TEST(PosixSerialPortListing, UartsWithAUartBehindThemAndTheBusUnderTheSerialCore) {
    const Parent pnp = Above("00:04", "pnp", "serial");
    // Since kernel 6.5 a UART hangs below the serial core's port and
    // controller, which carry drivers of their own.
    const Parent platform = Above("serial8250", "platform", "serial8250");
    const Parent serialBase = Above("ttyS2", "serial-base", "port", Above("serial8250:0", "serial-base", "ctrl", platform));
    UdevView view;
    view.ttys = {
        Tty("ttyS0", pnp, "4"),
        Tty("ttyS1", pnp, "0"),  // a slot the 8250 driver keeps without a UART
        Tty("ttyS2", serialBase, "4"),
        Tty("ttyS3", Above("ttyS3", "serial-base", "port", Above("serial8250:0", "serial-base", "ctrl", platform)),
            "0"),
        Tty("tty0", nullptr),  // a virtual terminal: nothing behind it
    };
    EXPECT_EQ(Listed(view), (std::vector<std::string>{
                                "/dev/ttyS0 driver=serial bus=pnp on-board by-id= by-path=",
                                "/dev/ttyS2 driver=serial8250 bus=platform on-board by-id= by-path=",
                            }));
}

TEST(PosixSerialPortListing, AUsbCableWithItsIdentityAndStableNamesFromUdevOrFromDevSerial) {
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A601-if00-port0";
    const std::string byPath = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0";
    const std::string cable = "/dev/ttyUSB0 driver=ftdi_sio bus=usb by-id=" + byId + " by-path=" + byPath +
                              " usb=0403:6001/FTDI/FT232R USB UART/A601";

    UdevView withDatabase;
    withDatabase.ttys = {Tty("ttyUSB0", FtdiCable("A601"), {}, {byId, byPath, "/dev/ttyUSB-other"})};
    EXPECT_EQ(Listed(withDatabase), std::vector<std::string>{cable});

    // No udev database (a container): the links come from /dev/serial.
    UdevView withoutDatabase;
    withoutDatabase.ttys = {Tty("ttyUSB0", FtdiCable("A601"))};
    withoutDatabase.byIdLinks = {{"/dev/ttyUSB0", byId}, {"/dev/ttyUSB1", "/dev/serial/by-id/other"}};
    withoutDatabase.byPathLinks = {{"/dev/ttyUSB0", byPath}};
    EXPECT_EQ(Listed(withoutDatabase), std::vector<std::string>{cable});

    // A device without a node of its own is no port to open.
    UdevView noNode;
    noNode.ttys = {Tty("ttyUSB0", FtdiCable("A601"))};
    noNode.ttys[0].devnode.clear();
    EXPECT_TRUE(Listed(noNode).empty());
}

}  // namespace
}  // namespace torva
