#pragma once

#include "session/Session.h"
#include "support/LoopbackPort.h"
#include "support/VirtualClock.h"

namespace torva::testing {

// An open link whose far end is only what the test schedules, on a virtual
// clock: for the exact framing cases no real adapter would produce on cue.
struct ScriptedLink {
    ScriptedLink() { port.Open(1); }

    VirtualClock clock;
    LoopbackPort port{clock};
    Session session{port, clock};
    SerialLink& serial = session.Serial();
    LinkState& state = session.State();
    CommandExchange& exchange = session.Exchange();
};

}  // namespace torva::testing
