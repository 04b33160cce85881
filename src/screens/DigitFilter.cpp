/*
 * Strips everything but digits from a field's text and moves the caret to suit.
 */
#include "screens/DigitFilter.h"

#include <algorithm>

namespace torva {

FilteredText FilterDigits(const std::u16string& text, int caret) {
    std::u16string digits;
    digits.reserve(text.size());
    for (const char16_t c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    if (digits.size() == text.size()) return {text, caret, false};

    const int length = static_cast<int>(digits.size());
    // For "12a" with the caret at 3 this gives "12" and caret 2; a caret at 0 stays there.
    const int newCaret = caret > 0 ? std::min(caret - 1, length) : 0;
    return {std::move(digits), newCaret, true};
}

}  // namespace torva
