#include <windows.h>
// After windows.h, which it builds on.
#include <setupapi.h>

#include <string>
#include <vector>

#include "common/WideText.h"
#include "serial/ListedSerialPort.h"
#include "serial/Win32MappedPorts.h"

namespace torva {

namespace {

// The device setup class of serial and parallel ports ("Ports").
constexpr GUID kPortsClass = {0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

// A REG_SZ value's text, which the registry does not promise to end.
std::wstring WideText(const wchar_t* data, DWORD bytes) {
    std::wstring text(data, bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

}  // namespace

std::vector<ListedSerialPort> MappedPortsIn(HKEY key, RegistryValueEnumerator enumerate) {
    std::vector<ListedSerialPort> ports;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        wchar_t data[256];
        DWORD nameLength = 256;
        DWORD dataBytes = sizeof data;
        DWORD type = 0;
        const LONG result =
            enumerate(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes);
        // A value too long for a port's name is skipped; any other error
        // (the key deleted while it is read, no more values) ends the list,
        // as asking again would meet it again.
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) break;
        if (type != REG_SZ) continue;
        ListedSerialPort port;
        port.device = Utf8OfWide(WideText(data, dataBytes));
        port.description = Utf8OfWide(std::wstring(name, nameLength));
        if (!port.device.empty()) ports.push_back(std::move(port));
    }
    return ports;
}

namespace {

// Every COM port the system has mapped: the SERIALCOMM list, the device
// object (\Device\Serial0) by port name. Wine keeps it too.
std::vector<ListedSerialPort> MappedPorts() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return {};
    std::vector<ListedSerialPort> ports = MappedPortsIn(key, RegEnumValueW);
    RegCloseKey(key);
    return ports;
}

std::wstring Property(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t buffer[512] = {};
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type, reinterpret_cast<BYTE*>(buffer),
                                           sizeof buffer - sizeof(wchar_t), nullptr))
        return {};
    buffer[511] = L'\0';
    return buffer;
}

// "VID_0403" in an instance id such as USB\VID_0403&PID_6001\A601ABCD.
std::string IdAfter(const std::string& instance, const std::string& prefix) {
    const auto at = instance.find(prefix);
    if (at == std::string::npos || instance.size() < at + prefix.size() + 4) return {};
    return instance.substr(at + prefix.size(), 4);
}

// The serial number a USB device reports is the last part of its instance
// id; Windows makes up one with '&' in it for a device that has none.
std::string SerialNumberIn(const std::string& instance) {
    if (instance.rfind("USB\\", 0) != 0) return {};
    const auto last = instance.rfind('\\');
    const std::string tail = instance.substr(last + 1);
    return tail.find('&') == std::string::npos ? tail : std::string();
}

// Device Manager's names and USB ids for the ports it knows, matched by port
// name; wine has none of it, and its ports keep the registry's list alone.
void AddSetupDetails(std::vector<ListedSerialPort>& ports) {
    HDEVINFO devices = SetupDiGetClassDevsW(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) return;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE) continue;
        wchar_t data[64];
        DWORD dataBytes = sizeof data;
        DWORD type = 0;
        const bool named = RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(data),
                                            &dataBytes) == ERROR_SUCCESS &&
                           type == REG_SZ;
        RegCloseKey(key);
        if (!named) continue;
        const std::string name = Utf8OfWide(WideText(data, dataBytes));
        for (ListedSerialPort& port : ports) {
            if (port.device != name) continue;
            if (const auto friendly = Utf8OfWide(Property(devices, device, SPDRP_FRIENDLYNAME)); !friendly.empty())
                port.description = friendly;
            port.driver = Utf8OfWide(Property(devices, device, SPDRP_SERVICE));
            port.bus = Utf8OfWide(Property(devices, device, SPDRP_ENUMERATOR_NAME));
            wchar_t instanceId[512];
            if (!SetupDiGetDeviceInstanceIdW(devices, &device, instanceId, 512, nullptr)) continue;
            const std::string instance = Utf8OfWide(instanceId);
            const std::string vendor = IdAfter(instance, "VID_");
            const std::string product = IdAfter(instance, "PID_");
            if (vendor.empty() || product.empty()) continue;
            port.usb = UsbIdentity{vendor, product, Utf8OfWide(Property(devices, device, SPDRP_MFG)),
                                   Utf8OfWide(Property(devices, device, SPDRP_DEVICEDESC)), SerialNumberIn(instance)};
        }
    }
    SetupDiDestroyDeviceInfoList(devices);
}

}  // namespace

std::vector<ListedSerialPort> ListSystemSerialPorts() {
    std::vector<ListedSerialPort> ports = MappedPorts();
    AddSetupDetails(ports);
    return ports;
}

}  // namespace torva
