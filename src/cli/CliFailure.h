#pragma once

#include <stdexcept>
#include <string>

namespace torva::cli {

// torvactl's exit statuses; scripts rely on them.
enum ExitStatus : int {
    kDone = 0,
    kAdapterRefused = 1,    // the adapter refused a command or did not answer
    kBadUsage = 2,          // wrong usage, a bad value or file; nothing was sent
    kPortUnavailable = 3,   // the port cannot be opened or is in use
    kNoAdapter = 4,         // nothing answered on the port
    kUpdateIncomplete = 5,  // only a firmware update can be run
    kOutputFailed = 6,      // standard output or the trace could not be written
    kInterrupted = 130,     // stopped by Ctrl-C, the shell's convention
};

// Ends the command with its exit status; the message (one line, English,
// naming what is at fault) goes to standard error.
class CliFailure : public std::runtime_error {
public:
    CliFailure(ExitStatus status, const std::string& message) : std::runtime_error(message), status_(status) {}
    ExitStatus Status() const { return status_; }

private:
    ExitStatus status_;
};

}  // namespace torva::cli
