/*
 * Takes single settings out of an answer by position: a cut finds the key, steps over it and
 * copies characters with Mid. The arithmetic counts positions from 1, so the result of find has 1
 * added before use.
 */
#include "settings/AnswerCuts.h"

namespace torva {

std::string DigitCut(const std::string& answer, const std::string& key) {
    return Mid(answer, FindKey(answer, key) + key.size(), 1);
}

std::string OneOrTwoDigitCut(const std::string& answer, const std::string& key) {
    const std::size_t start = FindKey(answer, key) + key.size();
    const bool oneDigit = Mid(answer, start + 1, 2) == "\r\n";
    return Mid(answer, start, oneDigit ? 1 : 2);
}

std::optional<AddressEntry> AddressSplit(const std::string& answer, const std::string& key) {
    const long length = static_cast<long>(answer.size());
    const long keyLength = static_cast<long>(key.size());
    const long p = static_cast<long>(FindKey(answer, key));
    const long start = p + keyLength;
    const auto slash = answer.find('/');
    if (slash == std::string::npos) {
        // Leaves out the closing CR LF: "AT#Z = 123" with CR LF has length 12, key length 7 and p
        // 1, so count is 3.
        const long count = length - keyLength - p - 1;
        if (count < 0) return std::nullopt;
        return AddressEntry{Mid(answer, start, count), ""};
    }
    const long s = static_cast<long>(slash) + 1;
    // A slash ahead of the value makes this negative and the cut fails. "AT#Z = 123/45" with CR LF
    // gives start 8 and s 11, so the counts are 3 and 2.
    const long addressCount = s - start;
    const long subaddressCount = length - s - 2;
    if (addressCount < 0 || subaddressCount < 0) return std::nullopt;
    return AddressEntry{Mid(answer, start, addressCount), Mid(answer, s + 1, subaddressCount)};
}

}  // namespace torva
