#pragma once

#include "exchange/LinkState.h"
#include "serial/Clock.h"

namespace torva {

// A wait in whole seconds on the monotonic clock.
void StartWait(LinkState& link, Clock& clock);
int WaitElapsed(const LinkState& link, Clock& clock);

}  // namespace torva
