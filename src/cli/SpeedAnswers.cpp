#include "cli/SpeedAnswers.h"

#include "common/EscapedBytes.h"
#include "exchange/ResultCodes.h"

namespace torva::cli {

namespace {

// Enough of an answer to recognise it in a message.
constexpr std::size_t kQuotedBytes = 60;

bool Holds(const std::string& bytes, std::string_view part) { return bytes.find(part) != std::string::npos; }

}  // namespace

bool SpeedAnswers::SetSpeed(int bitsPerSecond) {
    const bool set = inner_.SetSpeed(bitsPerSecond);
    if (set) heard_.push_back({bitsPerSecond, {}});
    return set;
}

ReadAttempt SpeedAnswers::TryReadByte(char& byte) {
    const ReadAttempt attempt = inner_.TryReadByte(byte);
    if (attempt == ReadAttempt::Byte && !heard_.empty() && heard_.back().bytes.size() < kKeptBytes)
        heard_.back().bytes += byte;
    return attempt;
}

std::string DescribeHeard(const std::string& bytes) {
    if (bytes.empty()) return "nothing came back";
    // A framed result code or a version text: an adapter, or something
    // that speaks like one, answered.
    const bool answered = Holds(bytes, kWordSuccess) || Holds(bytes, kWordFailure) ||
                          Holds(bytes, kDigitSuccessAfterLine) || Holds(bytes, kDigitFailure) ||
                          Holds(bytes, "ROM Version");
    if (!answered)
        return std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes") +
               " that make no answer (another speed, or another device on the line)";
    const std::string quoted = EscapeBytes(bytes.substr(0, kQuotedBytes));
    return "an answer it could not use: \"" + quoted + (bytes.size() > kQuotedBytes ? "...\"" : "\"");
}

}  // namespace torva::cli
