#pragma once

#include <string>

namespace torva {

// A text field after the digit filter. Positions count UTF-16 code units,
// the unit a text field's caret uses.
struct FilteredText {
    std::u16string text;
    int caret = 0;
    bool changed = false;  // something was removed
};

// Removes every character outside "0".."9". When nothing is removed the
// text and caret stand; otherwise the caret goes back by one from where it
// stood after the change (to the start at most, the end at the latest).
FilteredText FilterDigits(const std::u16string& text, int caret);

}  // namespace torva
