#include <libudev.h>

#include <filesystem>
#include <memory>

#include "serial/ListedSerialPort.h"
#include "serial/UdevSerialPorts.h"

namespace torva {

namespace {

// One deleter for three handle types: the overload is chosen by the pointer's type, and unique_ptr
// does not call it for null.
struct UdevRelease {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
    void operator()(udev_device* device) const { udev_device_unref(device); }
};
template <typename T>
using UdevHandle = std::unique_ptr<T, UdevRelease>;

// libudev returns null for a property a device lacks, and a std::string must not be built from
// null.
std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// The names in a folder of /dev/serial by the device they lead to.
std::map<std::string, std::string> SerialLinksIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> links;
    std::error_code error;
    // A missing folder sets error at once, so the loop is skipped and the map stays empty.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code unresolved;
        const fs::path device = fs::canonical(entry->path(), unresolved);
        // Dangling links are left out; when two names lead to one device, emplace keeps the first
        // one met.
        if (!unresolved) links.emplace(device.string(), entry->path().string());
    }
    return links;
}

// The device and everything above it, as far as the listing reads them.
std::shared_ptr<const UdevDevice> ReadDevice(udev_device* device) {
    // Ends the recursion: the topmost device has no parent.
    if (device == nullptr) return nullptr;
    auto read = std::make_shared<UdevDevice>();
    read->sysname = Text(udev_device_get_sysname(device));
    read->subsystem = Text(udev_device_get_subsystem(device));
    read->devtype = Text(udev_device_get_devtype(device));
    read->devnode = Text(udev_device_get_devnode(device));
    read->driver = Text(udev_device_get_driver(device));
    for (const char* name : kUdevAttributesRead)
        if (const char* value = udev_device_get_sysattr_value(device, name)) read->attributes.emplace(name, value);
    udev_list_entry* link = nullptr;
    udev_list_entry_foreach(link, udev_device_get_devlinks_list_entry(device))
        read->devlinks.emplace_back(udev_list_entry_get_name(link));
    // A parent belongs to its child: it is not released here.
    read->parent = ReadDevice(udev_device_get_parent(device));
    return read;
}

}  // namespace

UdevView ReadUdevView() {
    UdevView view;
    const UdevHandle<udev> context(udev_new());
    if (!context) return view;
    const UdevHandle<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(enumeration.get()) < 0)
        return view;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        // A device unplugged since the scan yields null and is skipped, which also keeps
        // ReadDevice from returning null below.
        const UdevHandle<udev_device> tty(udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        if (tty) view.ttys.push_back(*ReadDevice(tty.get()));
    }
    view.byIdLinks = SerialLinksIn("/dev/serial/by-id");
    view.byPathLinks = SerialLinksIn("/dev/serial/by-path");
    return view;
}

std::vector<ListedSerialPort> ListSystemSerialPorts() { return SerialPortsOf(ReadUdevView()); }

}  // namespace torva
