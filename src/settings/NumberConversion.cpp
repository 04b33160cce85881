/*
 * Turns the adapter's number texts into values: LeadingNumber scans sign, digits and fraction by
 * hand, and ToInt16 rounds and range-checks the result.
 */
#include "settings/NumberConversion.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/Rounding.h"

namespace torva {

double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only scanned characters reach strtod, so an exponent or hex prefix is not read: "1e3" gives
    // 1.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits) return 0.0;
    return std::strtod(number.c_str(), nullptr);
}

std::optional<std::int16_t> ToInt16(const std::string& text) {
    const double value = LeadingNumber(text);
    // Keeps a huge or infinite value away from the conversion to long; the negated comparison
    // would stop NaN as well.
    if (!(std::fabs(value) < 1e9)) return std::nullopt;
    const long rounded = RoundHalfEven(value);
    // 32767.5 rounds to the even 32768 and is turned down here.
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace torva
