#pragma once

#include <utility>

#include "model/AdapterModel.h"
#include "session/Session.h"
#include "support/LoopbackPort.h"
#include "support/VirtualClock.h"

namespace torva::testing {

// A session over the in-process port on a virtual clock, with the pieces
// tests reach for most. The port starts closed.
struct LoopbackSession {
    // Nothing behind the port: what arrives is only what a test schedules.
    LoopbackSession() : port(clock) {}
    // The emulated adapter's model behind the port.
    explicit LoopbackSession(emulator::AdapterModel& adapter) : port(adapter, clock) {}

    VirtualClock clock;
    LoopbackPort port;
    Session session{port, clock};
    SerialLink& serial = session.Serial();
    LinkState& state = session.State();
    CommandExchange& exchange = session.Exchange();
};

// The emulated adapter's model, a base of its own so that it is made before
// the port that is wired to it.
struct InProcessAdapter {
    explicit InProcessAdapter(emulator::AdapterOptions options) : adapter(std::move(options)) {}
    emulator::AdapterModel adapter;
};

// A session whose far end is the emulated adapter's model in process.
struct AdapterSession : InProcessAdapter, LoopbackSession {
    explicit AdapterSession(emulator::AdapterOptions options = {})
        : InProcessAdapter(std::move(options)), LoopbackSession(adapter) {}
};

}  // namespace torva::testing
