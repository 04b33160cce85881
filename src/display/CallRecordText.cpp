/*
 * Cuts the record text out of the adapter's answer and prepares it for display. RecordTextOfAnswer
 * comes first; its result then goes through one of the two layout functions, which both show NUL
 * as a blank.
 */
#include "display/CallRecordText.h"

#include "exchange/AnswerValue.h"

namespace torva {

namespace {
// The key and the CR LF after it.
constexpr std::size_t kSkippedAfterKeyStart = 9;

char Shown(char c) { return c == '\0' ? ' ' : c; }
}  // namespace

std::optional<std::string> RecordTextOfAnswer(const std::string& answer) {
    if (answer.size() < kCallRecordKey.size()) return std::nullopt;
    const std::size_t position = FindKey(answer, kCallRecordKey);  // from 1; 0 when absent
    // With CR LF ahead of the key, position is 3 and start 3 + 9 - 1 = 11, the zero-based index
    // just after the key's own CR LF.
    const std::size_t start = position + kSkippedAfterKeyStart - 1;
    return start < answer.size() ? answer.substr(start) : std::string();
}

std::string WithLineBreaks(const std::string& records) {
    std::string text;
    // Room for two more characters per full 70: 140 characters reserve 144.
    text.reserve(records.size() + records.size() / kRecordLineWidth * 2);
    int column = 0;
    for (const char c : records) {
        text += Shown(c);
        column = c == '\n' ? 0 : column + 1;
        if (column == kRecordLineWidth) {
            text += "\r\n";
            column = 0;
        }
    }
    return text;
}

std::string WithoutLineBreaks(const std::string& records) {
    std::string text = records;
    for (char& c : text) c = Shown(c);
    return text;
}

}  // namespace torva
