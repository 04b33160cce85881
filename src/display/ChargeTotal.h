#pragma once

#include <string>

#include "settings/DeviceSettings.h"

namespace torva {

// The number a charge text stands for: blanks anywhere are ignored, then the
// leading decimal number counts; a text without one, or with one beyond the
// range of a double, counts as 0.
double ChargeNumber(const std::string& text);

// A number as a plain decimal: at most 15 significant digits, no exponent,
// no trailing zeros, no decimal point for a whole number, no leading blank,
// no digit grouping. A value beyond the range of a double is written "0".
std::string PlainDecimal(double value);

// The sum of the accumulated charges, TEL1, TEL2, then the data port, as the
// total box shows it.
std::string ChargeTotal(const PerPortIndex<std::string>& totalCharges);

}  // namespace torva
