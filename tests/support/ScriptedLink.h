#pragma once

#include "exchange/CommandExchange.h"
#include "exchange/LinkState.h"
#include "serial/SerialLink.h"
#include "support/LoopbackPort.h"
#include "support/VirtualClock.h"

namespace torva::testing {

// An open link whose far end is only what the test schedules, on a virtual
// clock: for the exact framing cases no real adapter would produce on cue.
struct ScriptedLink {
    ScriptedLink() { port.Open(1); }

    VirtualClock clock;
    LoopbackPort port{clock};
    SerialLink serial{port, clock};
    LinkState state;
    CommandExchange exchange{serial, state};
};

}  // namespace torva::testing
