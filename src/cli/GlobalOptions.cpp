/*
 * Turns the shared command-line options into connection settings, resolving the port first, so a
 * bad port is reported ahead of a bad speed.
 */
#include "cli/GlobalOptions.h"

#include <algorithm>

#include "cli/CliFailure.h"
#include "shell/StartUp.h"

namespace torva::cli {

ConnectionOptions ConnectionFrom(const GlobalOptions& options) {
    ConnectionOptions connection;
    connection.port = ResolvePort(options.port);
    connection.traceFile = options.trace;
    // For "auto" the connection's speed keeps its default. Otherwise speeds are compared as text,
    // so "09600" or "9600x" is refused, not read as 9600.
    if (options.speed != "auto") {
        const auto known = std::find_if(kStartUpSpeeds.begin(), kStartUpSpeeds.end(),
                                        [&](int speed) { return std::to_string(speed) == options.speed; });
        if (known == kStartUpSpeeds.end())
            throw CliFailure(kBadUsage, "--speed " + options.speed +
                                            ": use auto or one of 230400, 115200, 57600, 38400, 19200, 9600");
        connection.speed = *known;
    }
    return connection;
}

}  // namespace torva::cli
