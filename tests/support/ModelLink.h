#pragma once

#include "model/AdapterModel.h"
#include "session/Session.h"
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
    Session session{port, clock};
    SerialLink& serial = session.Serial();
    LinkState& state = session.State();
    CommandExchange& exchange = session.Exchange();
};

// An adapter that answers the given command line (counted from 1) with the
// error code.
inline emulator::AdapterOptions FailingAt(int commandLine) {
    emulator::AdapterOptions options;
    options.errorAt = commandLine;
    return options;
}

}  // namespace torva::testing
