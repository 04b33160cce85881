#include "exchange/AnswerValue.h"

#include <algorithm>
#include <cctype>

namespace torva {

namespace {
bool SameLetter(char a, char b) {
    // The casts matter: toupper is undefined for negative values other than EOF, which bytes above
    // 127 can be as plain char.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}
}  // namespace

std::size_t FindKey(const std::string& text, const std::string& key) {
    const auto found = std::search(text.begin(), text.end(), key.begin(), key.end(), SameLetter);
    return found == text.end() ? 0 : static_cast<std::size_t>(found - text.begin()) + 1;
}

std::string Mid(const std::string& text, std::size_t start, std::size_t count) {
    if (start == 0 || start > text.size()) return {};
    return text.substr(start - 1, count);
}

std::optional<std::string> ValueCut(const std::string& answer, const std::string& key) {
    // Computed signed, so a short answer gives a negative count instead of wrapping round. For CR
    // LF "KEY12" CR LF and the key "KEY" it is 9 - 3 - 4 = 2; the key is at 3, and Mid from 6
    // gives "12".
    const long count = static_cast<long>(answer.size()) - static_cast<long>(key.size()) - 4;
    if (count < 0) return std::nullopt;
    const std::size_t position = FindKey(answer, key);
    return Mid(answer, position + key.size(), static_cast<std::size_t>(count));
}

}  // namespace torva
