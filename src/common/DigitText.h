#pragma once

#include <algorithm>
#include <string_view>

namespace torva {

// Whether a text holds only the ASCII digits 0 to 9 (an empty text does).
// Letters, signs, spaces and control bytes all fail; no locale is asked.
inline bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace torva
