/*
 * Builds what is said of one serial port, as a line of text or as JSON. The text forms pass names
 * through an escaping that spares backslashes and join the parts that are not empty. A port may
 * come from an entry in the current folder, from the system's listing or from both, and each form
 * adapts to what is known.
 */
#include "cli/PortDescription.h"

#include <cctype>

#include "common/EscapedBytes.h"
#include "serial/ComName.h"

namespace torva::cli {

namespace {

// Escaped as everywhere, but a backslash kept as it stands: Windows names
// (\Device\Serial0) are full of them, and a description is read, not parsed.
std::string Shown(const std::string& text) {
    // Escapes the pieces between backslashes one by one and puts the backslashes back:
    // \Device\Serial0 is split into an empty piece, Device and Serial0, and comes out unchanged.
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('\\', start);
        out += EscapeBytes(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return out;
        out += '\\';
        // After a closing backslash start equals the text's length, which substr allows; the last
        // piece is then empty.
        start = slash + 1;
    }
}

// Whether a product text already begins with the maker's name ("QEMU" and
// "QEMU USB SERIAL"), letter case aside, as a word of its own.
bool BeginsWithMaker(const UsbIdentity& usb) {
    const std::string& maker = usb.manufacturer;
    const std::string& product = usb.product;
    // Without the length test the loop could read past the end of a shorter product text.
    if (maker.empty() || product.size() < maker.size()) return false;
    for (std::size_t i = 0; i < maker.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(maker[i])) != std::tolower(static_cast<unsigned char>(product[i])))
            return false;
    // Equal lengths are settled first, so the character after the name exists when it is read.
    // With maker QEMU, "QEMU USB" matches at the blank, but "QEMUlator" does not.
    return product.size() == maker.size() || !std::isalnum(static_cast<unsigned char>(product[maker.size()]));
}

// Skipping empty parts keeps separators from appearing doubled or at either end.
void Append(std::string& text, const std::string& part, const char* separator = ", ") {
    if (part.empty()) return;
    if (!text.empty()) text += separator;
    text += part;
}

// The USB identity is joined with blanks and later parts with commas: maker and product, then "USB
// vendor:product", then ", driver ...".
std::string ListedPortDescription(const ListedSerialPort& port) {
    std::string text;
    if (port.usb) {
        if (!BeginsWithMaker(*port.usb)) Append(text, Shown(port.usb->manufacturer), " ");
        Append(text, Shown(port.usb->product), " ");
        std::string ids = "USB " + Shown(port.usb->vendorId) + ":" + Shown(port.usb->productId);
        if (!port.usb->serialNumber.empty()) ids += " serial " + Shown(port.usb->serialNumber);
        Append(text, ids, " ");
    } else {
        Append(text, Shown(port.description));
        if (port.onBoardUart) Append(text, "on-board UART");
    }
    if (!port.driver.empty()) Append(text, "driver " + Shown(port.driver));
    if (!port.bus.empty() && !port.usb) Append(text, "on " + Shown(port.bus));
    // For a USB port the description follows the identity; other ports have already shown it
    // first.
    if (port.usb && !port.description.empty()) Append(text, Shown(port.description));
    if (!port.byId.empty()) Append(text, Shown(port.byId));
    if (!port.byPath.empty()) Append(text, Shown(port.byPath));
    return text;
}

// Null stands for a text that is not known, so the key stays present.
Json Text(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

}  // namespace

std::string ShownDevice(const NumberedPort& port) {
    // The system's own name: /dev/ttyUSB0, or COM3 rather than \\.\COM3.
    if (!port.fromEntry) return Shown(port.listed ? port.listed->device : port.devicePath);
    // An entry that is no link is the device itself.
    return Shown(port.devicePath) + (port.target.empty() ? "" : " -> " + Shown(port.target));
}

// Empty when the port is neither an entry nor listed by the system.
std::string PortDescription(const NumberedPort& port) {
    std::string text;
    if (port.fromEntry) text = "entry in the current folder";
    if (port.listed) Append(text, ListedPortDescription(*port.listed), "; ");
    return text;
}

Json PortToJson(const NumberedPort& port) {
    Json out = {
        {"port", ComName(port.number)},
        {"device", port.devicePath},
        {"entry", port.fromEntry},
    };
    if (port.fromEntry) out["leads-to"] = Text(port.target);
    // Without a listing the keys below are left out altogether, not set to null.
    if (!port.listed) return out;
    const ListedSerialPort& system = *port.listed;
    out["system-device"] = system.device;
    out["by-id"] = Text(system.byId);
    out["by-path"] = Text(system.byPath);
    out["driver"] = Text(system.driver);
    out["bus"] = Text(system.bus);
    out["description"] = Text(system.description);
    out["on-board-uart"] = system.onBoardUart;
    if (system.usb) {
        // Empty USB texts stay empty strings here, unlike the fields above that go through Text.
        out["usb"] = {
            {"vendor-id", system.usb->vendorId},         {"product-id", system.usb->productId},
            {"manufacturer", system.usb->manufacturer},  {"product", system.usb->product},
            {"serial-number", system.usb->serialNumber},
        };
    } else {
        out["usb"] = nullptr;
    }
    return out;
}

}  // namespace torva::cli
