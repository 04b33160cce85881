/*
 * Words the result of a failed open for the user, with paths and program names escaped before they
 * reach the terminal.
 */
#include "cli/PortRefusal.h"

#include "cli/PortHolder.h"
#include "common/EscapedBytes.h"

namespace torva::cli {

std::string DescribePortRefusal(const PortOpening& opening, const std::string& devicePath) {
    // Tested first, since the messages below would otherwise begin with an empty path.
    if (devicePath.empty()) return "no device stands for it";
    const std::string path = EscapeBytes(devicePath);
    switch (opening.Problem()) {
        case PortProblem::None: break;
        case PortProblem::Absent: return path + " does not exist";
        case PortProblem::NotSerial: return path + " is not a serial device";
        case PortProblem::NoPermission: return "no permission to use " + path;
        case PortProblem::InUse: {
            // The lookup gets the path unescaped, as it must name the real device.
            const auto holder = ProgramHolding(devicePath);
            return path + " is in use by " + (holder ? EscapeBytes(*holder) : std::string("another program"));
        }
        case PortProblem::Other: return "cannot open " + path + ": " + opening.Detail();
    }
    return path + " opened";
}

}  // namespace torva::cli
