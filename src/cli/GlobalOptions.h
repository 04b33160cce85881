#pragma once

#include <string>

#include "cli/AdapterConnection.h"

namespace torva::cli {

// The options every command shares.
struct GlobalOptions {
    std::string port;  // COMn or a device path; empty: COMPORT.DAT, else COM1
    std::string speed = "auto";
    bool json = false;
    std::string trace;  // file, "-" for standard error, empty for none
    bool yes = false;   // confirm erasing and resetting without asking
};

// The connection settings the options name; throws a usage failure for a
// bad port name or speed.
ConnectionOptions ConnectionFrom(const GlobalOptions& options);

}  // namespace torva::cli
