#pragma once

#include <optional>
#include <string>
#include <utility>

#include "serial/ModemLines.h"

namespace torva {

// Why a read or a write on the port failed, as the system said at the time.
enum class LinkProblem {
    None,           // nothing failed
    NotOpen,        // no port was open
    DeviceGone,     // the device went away: unplugged, hung up, an I/O error
    WriteTimedOut,  // the line held the bytes back past the write time-outs
    Stopped,        // the user stopped a write that waited for the line
    Other,          // anything else; the system's words in Detail()
};

// The reason a read or write failed, kept from the backend up to the
// message a user reads, so "could not send" can say why.
class LinkFault {
public:
    LinkFault() = default;
    explicit LinkFault(LinkProblem problem, std::string detail = {}) : problem_(problem), detail_(std::move(detail)) {}

    LinkProblem Problem() const { return problem_; }
    bool Failed() const { return problem_ != LinkProblem::None; }
    // The system's own error text, when it gave one.
    const std::string& Detail() const { return detail_; }
    // The modem lines read just after a write failed; nothing where they
    // were not or could not be read.
    const std::optional<ModemLines>& Lines() const { return lines_; }
    LinkFault WithLines(std::optional<ModemLines> lines) const {
        LinkFault fault = *this;
        fault.lines_ = lines;
        return fault;
    }

    // For a message: "the device went away (Input/output error)"; a write
    // held back says what the lines tell of it: "the write timed out; CTS
    // is off: the adapter is not ready to receive (...)".
    std::string Describe() const {
        const std::string words = detail_.empty() ? std::string() : " (" + detail_ + ")";
        switch (problem_) {
            case LinkProblem::None: return {};
            case LinkProblem::NotOpen: return "the port is not open";
            case LinkProblem::DeviceGone: return "the device went away" + words;
            case LinkProblem::WriteTimedOut: return "the write timed out" + words + "; " + HeldBackReason(lines_);
            case LinkProblem::Stopped: return "the write was stopped while it waited for the line";
            case LinkProblem::Other: return detail_.empty() ? "the system reported an error" : detail_;
        }
        return {};
    }

private:
    LinkProblem problem_ = LinkProblem::None;
    std::string detail_;
    std::optional<ModemLines> lines_;
};

}  // namespace torva
