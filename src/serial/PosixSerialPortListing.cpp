#include <libudev.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "serial/SystemSerialPort.h"

namespace torva {

namespace {

struct UdevRelease {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
    void operator()(udev_device* device) const { udev_device_unref(device); }
};
template <typename T>
using UdevHandle = std::unique_ptr<T, UdevRelease>;

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

std::string Attribute(udev_device* device, const char* name) {
    return Text(udev_device_get_sysattr_value(device, name));
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The names under /dev/serial by the device they lead to, for a system whose
// udev database the links cannot be read from (a container, udev not running).
std::map<std::string, std::string> SerialLinksIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> links;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code unresolved;
        const fs::path device = fs::canonical(entry->path(), unresolved);
        if (!unresolved) links.emplace(device.string(), entry->path().string());
    }
    return links;
}

// The first driver from the port's own device upwards: a USB serial port's
// tty has none of its own.
std::string DriverOf(udev_device* device) {
    for (udev_device* step = device; step != nullptr; step = udev_device_get_parent(step))
        if (const char* driver = udev_device_get_driver(step)) return driver;
    return {};
}

std::optional<UsbIdentity> UsbIdentityOf(udev_device* tty) {
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device");
    if (usb == nullptr) return std::nullopt;
    return UsbIdentity{Attribute(usb, "idVendor"), Attribute(usb, "idProduct"), Attribute(usb, "manufacturer"),
                       Attribute(usb, "product"), Attribute(usb, "serial")};
}

}  // namespace

std::vector<SystemSerialPort> ListSystemSerialPorts() {
    std::vector<SystemSerialPort> ports;
    const UdevHandle<udev> context(udev_new());
    if (!context) return ports;
    const UdevHandle<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(enumeration.get()) < 0)
        return ports;

    const auto byIdLinks = SerialLinksIn("/dev/serial/by-id");
    const auto byPathLinks = SerialLinksIn("/dev/serial/by-path");
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        const UdevHandle<udev_device> tty(udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        if (!tty) continue;
        // Consoles, virtual terminals and pseudo-terminals have no device
        // behind them.
        udev_device* parent = udev_device_get_parent(tty.get());
        // Newer kernels put the serial core's own port and controller
        // between a UART and the device it sits on; the bus is below them.
        while (parent != nullptr && Text(udev_device_get_subsystem(parent)) == "serial-base")
            parent = udev_device_get_parent(parent);
        const std::string node = Text(udev_device_get_devnode(tty.get()));
        if (parent == nullptr || node.empty()) continue;

        SystemSerialPort port;
        port.device = node;
        // The kernel keeps a ttyS for every slot the 8250 driver reserves;
        // type 0 means no UART answers behind it.
        if (StartsWith(Text(udev_device_get_sysname(tty.get())), "ttyS")) {
            if (Attribute(tty.get(), "type") == "0") continue;
            port.onBoardUart = true;
        }
        udev_list_entry* link = nullptr;
        udev_list_entry_foreach(link, udev_device_get_devlinks_list_entry(tty.get())) {
            const std::string name = udev_list_entry_get_name(link);
            if (StartsWith(name, "/dev/serial/by-id/")) port.byId = name;
            if (StartsWith(name, "/dev/serial/by-path/")) port.byPath = name;
        }
        if (const auto found = byIdLinks.find(node); port.byId.empty() && found != byIdLinks.end())
            port.byId = found->second;
        if (const auto found = byPathLinks.find(node); port.byPath.empty() && found != byPathLinks.end())
            port.byPath = found->second;
        port.driver = DriverOf(parent);
        port.usb = UsbIdentityOf(tty.get());
        port.bus = port.usb ? "usb" : Text(udev_device_get_subsystem(parent));
        ports.push_back(std::move(port));
    }
    return ports;
}

}  // namespace torva
