/*
 * Measures from a start rounded to a whole second: started at 10.6 it stores 11, so at 10.8
 * Seconds() gives -0.2 and WholeSeconds() 0.
 */
#include "serial/ElapsedTime.h"

#include "common/Rounding.h"

namespace torva {

ElapsedTime::ElapsedTime(Clock& clock) : ElapsedTime(clock, RoundHalfEven(clock.MonotonicSeconds())) {}

ElapsedTime::ElapsedTime(Clock& clock, long startSecond) : clock_(clock), start_(startSecond) {}

double ElapsedTime::Seconds() const { return clock_.MonotonicSeconds() - static_cast<double>(start_); }

long ElapsedTime::WholeSeconds() const { return RoundHalfEven(clock_.MonotonicSeconds()) - start_; }

}  // namespace torva
