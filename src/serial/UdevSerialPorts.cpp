#include "serial/UdevSerialPorts.h"

#include <string_view>

namespace torva {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string Attribute(const UdevDevice& device, const char* name) {
    const auto found = device.attributes.find(name);
    return found == device.attributes.end() ? std::string() : found->second;
}

// The first driver from the port's own device upwards: a USB serial port's
// tty has none of its own.
std::string DriverOf(const UdevDevice* device) {
    for (; device != nullptr; device = device->parent.get())
        if (!device->driver.empty()) return device->driver;
    return {};
}

std::optional<UsbIdentity> UsbIdentityOf(const UdevDevice& tty) {
    for (const UdevDevice* step = tty.parent.get(); step != nullptr; step = step->parent.get()) {
        if (step->subsystem != "usb" || step->devtype != "usb_device") continue;
        return UsbIdentity{Attribute(*step, "idVendor"), Attribute(*step, "idProduct"),
                           Attribute(*step, "manufacturer"), Attribute(*step, "product"), Attribute(*step, "serial")};
    }
    return std::nullopt;
}

}  // namespace

std::vector<ListedSerialPort> SerialPortsOf(const UdevView& view) {
    std::vector<ListedSerialPort> ports;
    for (const UdevDevice& tty : view.ttys) {
        // Consoles, virtual terminals and pseudo-terminals have no device
        // behind them.
        const UdevDevice* parent = tty.parent.get();
        // Newer kernels put the serial core's own port and controller
        // between a UART and the device it sits on; the bus is below them.
        while (parent != nullptr && parent->subsystem == "serial-base") parent = parent->parent.get();
        if (parent == nullptr || tty.devnode.empty()) continue;

        ListedSerialPort port;
        port.device = tty.devnode;
        // The kernel keeps a ttyS for every slot the 8250 driver reserves;
        // type 0 means no UART answers behind it.
        if (StartsWith(tty.sysname, "ttyS")) {
            if (Attribute(tty, "type") == "0") continue;
            port.onBoardUart = true;
        }
        for (const std::string& name : tty.devlinks) {
            if (StartsWith(name, "/dev/serial/by-id/")) port.byId = name;
            if (StartsWith(name, "/dev/serial/by-path/")) port.byPath = name;
        }
        if (const auto found = view.byIdLinks.find(port.device); port.byId.empty() && found != view.byIdLinks.end())
            port.byId = found->second;
        if (const auto found = view.byPathLinks.find(port.device);
            port.byPath.empty() && found != view.byPathLinks.end())
            port.byPath = found->second;
        port.driver = DriverOf(parent);
        port.usb = UsbIdentityOf(tty);
        port.bus = port.usb ? "usb" : parent->subsystem;
        ports.push_back(std::move(port));
    }
    return ports;
}

}  // namespace torva
