#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torva {

// What a USB serial cable or modem tells of itself.
struct UsbIdentity {
    std::string vendorId;   // four hex digits, "0403"
    std::string productId;  // four hex digits, "6001"
    std::string manufacturer;
    std::string product;
    std::string serialNumber;
};

// One serial port of the machine, as the system lists it, without the port
// ever being opened.
struct ListedSerialPort {
    // Linux: /dev/ttyS0, /dev/ttyUSB0, ...; Windows: COM3.
    std::string device;
    // Linux: the stable names udev makes under /dev/serial; empty where
    // there is none (on-board ports have neither).
    std::string byId;
    std::string byPath;
    // The driver (8250, ftdi_sio, cdc_acm; Windows: its service) and the
    // bus the port sits on (platform, pnp, pci, usb; Windows: ACPI, USB).
    std::string driver;
    std::string bus;
    // Windows: the name Device Manager shows; the registry's device object
    // (\Device\Serial0) where it has none.
    std::string description;
    // An on-board or plug-in-card port with a UART behind it (ttyS<n>);
    // those keep the first numbers.
    bool onBoardUart = false;
    std::optional<UsbIdentity> usb;
};

// The machine's serial ports. Tests hand in lists of their own, so that no
// test depends on the ports of the machine it runs on.
using SerialPortLister = std::function<std::vector<ListedSerialPort>()>;

// The ports the system knows of now, one file per platform (Linux: udev;
// Windows: the registry's SERIALCOMM list and SetupAPI). Never opens a
// device: that would raise its modem lines, and a port's presence would
// depend on permissions and on who holds it.
std::vector<ListedSerialPort> ListSystemSerialPorts();

}  // namespace torva
