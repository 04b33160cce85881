#pragma once

#include <string>
#include <utility>

namespace torva {

// Why a port could not be opened, as the system said at the open itself.
enum class PortProblem {
    None,          // opened
    Absent,        // no device at that name
    NotSerial,     // a file or a device that is no serial line
    NoPermission,  // the user may not use the device
    InUse,         // another program holds it
    Other,         // anything else; the system's words in Detail()
};

// The outcome of opening a port: true when it is open, otherwise why not.
class PortOpening {
public:
    static PortOpening Opened() { return PortOpening(PortProblem::None, {}); }
    static PortOpening Failed(PortProblem problem, std::string detail = {}) {
        return PortOpening(problem, std::move(detail));
    }

    explicit operator bool() const { return problem_ == PortProblem::None; }
    PortProblem Problem() const { return problem_; }
    // The system's own error text (with its number) for PortProblem::Other.
    const std::string& Detail() const { return detail_; }

private:
    PortOpening(PortProblem problem, std::string detail) : problem_(problem), detail_(std::move(detail)) {}
    PortProblem problem_;
    std::string detail_;
};

}  // namespace torva
