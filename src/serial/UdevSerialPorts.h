#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "serial/ListedSerialPort.h"

namespace torva {

// A device as udev shows it: what the port listing reads of a tty and of
// each device above it.
struct UdevDevice {
    std::string sysname;    // ttyS0, ttyUSB0, 1-1:1.0, ...
    std::string subsystem;  // tty, serial-base, pnp, usb-serial, usb, ...
    std::string devtype;    // usb_device, usb_interface; mostly empty
    std::string devnode;    // /dev/ttyS0; empty where there is none
    std::string driver;     // the driver bound to it; empty where none is
    // The attributes of kUdevAttributesRead it has.
    std::map<std::string, std::string> attributes;
    std::vector<std::string> devlinks;  // udev's links to the node
    std::shared_ptr<const UdevDevice> parent;
};

// The sysfs attributes the listing reads: a UART's type, a USB device's ids
// and texts.
inline constexpr std::array<const char*, 6> kUdevAttributesRead{"type",         "idVendor", "idProduct",
                                                                "manufacturer", "product",  "serial"};

// What the listing reads of the system: every device of the tty subsystem,
// and the names under /dev/serial by the device they lead to, for a system
// whose udev database holds no links (a container, udev not running).
struct UdevView {
    std::vector<UdevDevice> ttys;
    std::map<std::string, std::string> byIdLinks;
    std::map<std::string, std::string> byPathLinks;
};

// The serial ports among them: a tty with a device behind it and a node,
// the serial core's own layer stepped over, a ttyS slot without a UART
// (type 0) left out; driver, bus, USB identity and stable names filled in.
std::vector<ListedSerialPort> SerialPortsOf(const UdevView& view);

// The system's own, through libudev and /dev/serial.
UdevView ReadUdevView();

}  // namespace torva
