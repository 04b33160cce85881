/*
 * Works out the port's display name and the device path to open. Without an option the number
 * comes from the port file; COMn is translated to a path, and other text serves as both name and
 * path.
 */
#include "cli/PortChoice.h"

#include <algorithm>
#include <cctype>

#include "cli/CliFailure.h"
#include "exchange/LinkState.h"
#include "serial/PortNames.h"
#include "shell/PortFile.h"

namespace torva::cli {

namespace {

bool StartsWithCom(const std::string& text) {
    if (text.size() < 3) return false;
    std::string prefix = text.substr(0, 3);
    // Taken as unsigned char because toupper is undefined for negative values.
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return prefix == "COM";
}

PortChoice ComPort(int number) {
    const std::string name = "COM" + std::to_string(number);
    return {name, DevicePathForComNumber(number)};
}

}  // namespace

PortChoice ResolvePort(const std::string& option, const std::filesystem::path& portFileFolder) {
    if (option.empty()) {
        LinkState link;
        ReadPortFile(link, portFileFolder);
        return {"COM" + std::to_string(link.PortNumber), DevicePathForPort(link.PortNumber)};
    }
    // A name like COM3 is a port number; a path with a slash never is.
    if (StartsWithCom(option) && option.find('/') == std::string::npos) {
        const std::string digits = option.substr(3);
        // For example, com12 gives COM12, while COM0, COM007 and COM257 are refused. The
        // three-digit limit is tested before stoi, which would throw on a huge number. COMX is not
        // numeric and passes through as a path.
        const bool numeric = !digits.empty() &&
                             std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
        // Windows numbers its ports up to COM256.
        if (numeric && digits.size() <= 3 && digits[0] != '0' && std::stoi(digits) <= 256)
            return ComPort(std::stoi(digits));
        if (numeric) throw CliFailure(kBadUsage, "--port " + option + ": the ports are COM1 to COM256");
    }
    return {option, option};
}

}  // namespace torva::cli
