/*
 * Cleans an edited file name pattern and matches file names against a pattern. MatchesPattern
 * tries the whole pattern through Wildcard first, then, for a name without a dot, once more with a
 * trailing .* cut off.
 */
#include "update/FilePattern.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace torva {

namespace {

constexpr std::string_view kRemoved = "\\/:,;\"<>|";

// The casts matter for bytes above 127: tolower is undefined for a negative char.
bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Iterative wildcard match: on a mismatch go back to the last * and let it
// take one more character. Linear in practice, never exponential.
bool Wildcard(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && SameLetter(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            // For *ab and aab the star first takes nothing, a fits and b fails on the second a;
            // the star then takes one a and the rest matches.
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

FilteredPattern FilterPattern(const std::string& text, int caretAfterEdit) {
    FilteredPattern result;
    result.text.reserve(text.size());
    for (const char c : text) {
        if (kRemoved.find(c) == std::string_view::npos) result.text += c;
    }
    result.changed = result.text.size() != text.size();
    result.caret = caretAfterEdit;
    if (result.changed) {
        // Counted in characters: the caret stands between characters, not bytes.
        const int length = static_cast<int>(std::count_if(result.text.begin(), result.text.end(), [](char c) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others count.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
        // Typing a colon after ab leaves the caret at 3; the text is ab again and the caret goes
        // to 2.
        result.caret = caretAfterEdit > 0 ? std::min(caretAfterEdit - 1, length) : 0;
    }
    return result;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    if (pattern.empty()) return true;
    if (Wildcard(name, pattern)) return true;
    const std::string_view p(pattern);
    // README fails against README.* for want of a dot, then matches README.
    if (p.size() >= 2 && p.substr(p.size() - 2) == ".*" && name.find('.') == std::string::npos)
        return Wildcard(name, p.substr(0, p.size() - 2));
    return false;
}

}  // namespace torva
