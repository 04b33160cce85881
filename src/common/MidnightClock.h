#pragma once

#include "common/Rounding.h"

namespace torva {

inline constexpr double kSecondsPerDay = 86400.0;

// Seconds from a start taken as whole seconds on the seconds-since-midnight
// clock to a later reading of that clock. When the reading, rounded, lies
// below the start, midnight has passed since the start and a day is added.
inline double SecondsSinceStart(long start, double now) {
    if (RoundHalfEven(now) < start) now += kSecondsPerDay;
    return now - static_cast<double>(start);
}

}  // namespace torva
