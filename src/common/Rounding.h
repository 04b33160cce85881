#pragma once

#include <cmath>

namespace torva {

// Rounds to the nearest whole number, a half going to the even neighbour.
inline long RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    const long whole = static_cast<long>(lower);
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

}  // namespace torva
