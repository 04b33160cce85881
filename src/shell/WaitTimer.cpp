#include "shell/WaitTimer.h"

#include "common/Rounding.h"

namespace torva {

namespace {
constexpr int kSecondsPerDay = 86400;
}

void StartWait(LinkState& link, Clock& clock) {
    link.WaitStart = static_cast<int>(RoundHalfEven(clock.SecondsSinceMidnight()));
}

int WaitElapsed(const LinkState& link, Clock& clock) {
    int now = static_cast<int>(RoundHalfEven(clock.SecondsSinceMidnight()));
    if (now < link.WaitStart) now += kSecondsPerDay;  // midnight has passed
    return now - link.WaitStart;
}

}  // namespace torva
