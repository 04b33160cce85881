#pragma once

#include "support/LoopbackSession.h"

namespace torva::testing {

// An open link whose far end is only what the test schedules, on a virtual
// clock: for the exact framing cases no real adapter would produce on cue.
struct ScriptedLink : LoopbackSession {
    ScriptedLink() { port.Open(1); }
};

}  // namespace torva::testing
