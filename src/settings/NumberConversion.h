#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace torva {

// The leading decimal number of a text: leading blanks skipped, reading
// stops at the first character that cannot continue it, no digits give 0.
double LeadingNumber(const std::string& text);

// LeadingNumber rounded half to even; nothing when outside 16 bits.
std::optional<std::int16_t> ToInt16(const std::string& text);

}  // namespace torva
