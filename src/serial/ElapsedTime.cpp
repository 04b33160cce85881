#include "serial/ElapsedTime.h"

#include "common/MidnightClock.h"
#include "common/Rounding.h"

namespace torva {

ElapsedTime::ElapsedTime(Clock& clock) : ElapsedTime(clock, RoundHalfEven(clock.SecondsSinceMidnight())) {}

ElapsedTime::ElapsedTime(Clock& clock, long startSecond) : clock_(clock), start_(startSecond) {}

double ElapsedTime::Seconds() const { return SecondsSinceStart(start_, clock_.SecondsSinceMidnight()); }

long ElapsedTime::WholeSeconds() const {
    const double now = static_cast<double>(RoundHalfEven(clock_.SecondsSinceMidnight()));
    return static_cast<long>(SecondsSinceStart(start_, now));
}

}  // namespace torva
