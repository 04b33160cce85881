/*
 * Stores a start second in the link and counts whole seconds from it, so StartWait comes before
 * WaitElapsed.
 */
#include "shell/WaitTimer.h"

#include "serial/ElapsedTime.h"

namespace torva {

void StartWait(LinkState& link, Clock& clock) { link.WaitStart = static_cast<int>(ElapsedTime(clock).StartSecond()); }

int WaitElapsed(const LinkState& link, Clock& clock) {
    return static_cast<int>(ElapsedTime(clock, link.WaitStart).WholeSeconds());
}

}  // namespace torva
