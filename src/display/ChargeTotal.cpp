/*
 * Adds up the charge texts of the three ports and writes the sum as plain decimal text.
 * ChargeNumber turns each text into a finite number, so one unreadable charge adds 0 and cannot
 * spoil the sum; PlainDecimal then hides binary rounding noise.
 */
#include "display/ChargeTotal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "settings/NumberConversion.h"

namespace torva {

namespace {
constexpr int kSignificantDigits = 15;
}  // namespace

double ChargeNumber(const std::string& text) {
    std::string packed;
    for (const char c : text)
        if (c != ' ' && c != '\t') packed += c;
    const double value = LeadingNumber(packed);
    return std::isfinite(value) ? value : 0.0;
}

std::string PlainDecimal(double value) {
    if (!std::isfinite(value) || value == 0.0) return "0";
    // Round to the significant digits first, then lay the digits out
    // without an exponent: 10.1 + 20.2 gives "30.3", not 30.299999999999997.
    char scientific[64];
    // One digit stands before the point, hence 14 after it. 30.299999999999997 becomes
    // "3.03000000000000e+01", which leaves digits "303" and exponent 1.
    std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, std::fabs(value));
    std::string digits;
    const char* p = scientific;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the 5.
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return text;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    // 1200 has digits "12" and four whole places, so two zeros are added back; "303" with two
    // places becomes "30.3" below.
    if (digits.size() <= wholeDigits) return text + digits + std::string(wholeDigits - digits.size(), '0');
    return text + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}

std::string ChargeTotal(const PerPortIndex<std::string>& totalCharges) {
    double sum = 0.0;
    for (const int port : {1, 2, 0}) sum += ChargeNumber(totalCharges[static_cast<std::size_t>(port)]);
    return PlainDecimal(sum);
}

}  // namespace torva
