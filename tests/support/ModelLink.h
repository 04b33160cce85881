#pragma once

#include "support/LoopbackSession.h"

namespace torva::testing {

// An open link to the emulated adapter's model in process, on a virtual
// clock, with the echo and code form the adapter starts in.
struct ModelLink : AdapterSession {
    explicit ModelLink(const emulator::AdapterOptions& options = {}) : AdapterSession(options) {
        port.Open(1);
        state.EchoOn = options.echo;
        state.VerboseCodes = options.wordCodes;
        state.DeviceMode = LinkState::Normal;
    }
};

// An adapter that answers the given command line (counted from 1) with the
// error code.
inline emulator::AdapterOptions FailingAt(int commandLine) {
    emulator::AdapterOptions options;
    options.errorAt = commandLine;
    return options;
}

}  // namespace torva::testing
