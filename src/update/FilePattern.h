#pragma once

#include <string>

namespace torva {

// The pattern box's text after an edit, with the characters a file name
// pattern may not hold taken out.
struct FilteredPattern {
    std::string text;
    int caret = 0;         // where the caret goes when something was removed
    bool changed = false;  // something was removed
};

// Removes \ / : , ; " < > | wherever they stand; every other character,
// wildcards included, keeps its place. caretAfterEdit is the caret right
// after the edit, in characters; when something was removed the caret goes
// one to the left of it (not below the start, not beyond the end).
FilteredPattern FilterPattern(const std::string& text, int caretAfterEdit);

// Whether a file name matches a pattern with the wildcards * (any run of
// characters) and ? (one character), letters compared without regard to
// case. As on the system the files come from, "name.*" also matches a name
// without any dot, and an empty pattern matches every name.
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace torva
