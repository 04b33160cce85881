#include "shell/WaitTimer.h"

#include "common/MidnightClock.h"
#include "common/Rounding.h"

namespace torva {

void StartWait(LinkState& link, Clock& clock) {
    link.WaitStart = static_cast<int>(RoundHalfEven(clock.SecondsSinceMidnight()));
}

int WaitElapsed(const LinkState& link, Clock& clock) {
    const double now = static_cast<double>(RoundHalfEven(clock.SecondsSinceMidnight()));
    return static_cast<int>(SecondsSinceStart(link.WaitStart, now));
}

}  // namespace torva
