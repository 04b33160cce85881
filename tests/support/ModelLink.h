#pragma once

#include "exchange/CommandExchange.h"
#include "exchange/LinkState.h"
#include "model/AdapterModel.h"
#include "serial/SerialLink.h"
#include "support/LoopbackPort.h"
#include "support/VirtualClock.h"

namespace torva::testing {

// An open link to the emulated adapter's model in process, on a virtual
// clock, with the echo and code form the adapter starts in.
struct ModelLink {
    explicit ModelLink(emulator::AdapterOptions options = {}) : adapter(options) {
        port.Open(1);
        state.EchoOn = options.echo;
        state.VerboseCodes = options.wordCodes;
        state.DeviceMode = LinkState::Normal;
    }

    emulator::AdapterModel adapter;
    VirtualClock clock;
    LoopbackPort port{adapter, clock};
    SerialLink serial{port, clock};
    LinkState state;
    CommandExchange exchange{serial, state};
};

// An adapter that answers the given command line (counted from 1) with the
// error code.
inline emulator::AdapterOptions FailingAt(int commandLine) {
    emulator::AdapterOptions options;
    options.errorAt = commandLine;
    return options;
}

}  // namespace torva::testing
