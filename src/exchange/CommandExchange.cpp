#include "exchange/CommandExchange.h"

#include "exchange/AnswerTimeLimit.h"
#include "exchange/ResultCodes.h"

namespace torva {

namespace {
constexpr std::size_t kWordCodeLength = kWordSuccess.size();
constexpr std::size_t kDigitCodeLength = kDigitSuccess.size();
}  // namespace

bool CommandExchange::ReadResponse(std::string& answer) {
    const AnswerTimeLimit limit(serial_.GetClock());
    for (;;) {
        char byte = 0;
        if (!serial_.ReadByte(byte, kByteTimeoutSeconds)) return false;
        answer += byte;
        if (byte == kCR || byte == kLF) {
            if (const auto outcome = FinalResultCode(answer)) return *outcome;
        }
        // An answer that never ends is a failed transaction, not a hang.
        if (answer.size() >= kMaxAnswerBytes || limit.Reached()) return false;
    }
}

bool CommandExchange::Transact(const std::string& commandLine, std::string& answer) {
    if (!serial_.WriteBytewise(commandLine)) return false;
    return ReadResponse(answer);
}

bool CommandExchange::Judged(bool accepted, const std::string& answer) {
    // Only an answer that ends in the error code is a refusal.
    const std::optional<bool> code = FinalResultCode(answer);
    if (accepted) {
        lastOutcome_ = CommandOutcome::Accepted;
    } else if (code.has_value() && !*code) {
        lastOutcome_ = CommandOutcome::Refused;
    } else {
        lastOutcome_ = CommandOutcome::Unknown;
    }
    return accepted;
}

bool CommandExchange::SendCommand(const std::string& command) {
    const std::string line = command + kCR;
    std::string answer;
    if (!Transact(line, answer)) return Judged(false, answer);
    std::size_t expected = state_.VerboseCodes ? kWordCodeLength : kDigitCodeLength;
    if (state_.EchoOn) expected += line.size();
    return Judged(answer.size() == expected, answer);
}

bool CommandExchange::QueryCommand(const std::string& command, std::string& output) {
    const std::string line = command + kCR;
    std::string answer;
    if (!Transact(line, answer)) return Judged(false, answer);
    const std::size_t echo = state_.EchoOn ? line.size() : 0;
    const std::size_t code = state_.VerboseCodes ? kWordCodeLength : kDigitCodeLength;
    if (answer.size() < echo + code) return Judged(false, answer);
    output = answer.substr(echo, answer.size() - echo - code);
    return Judged(true, answer);
}

}  // namespace torva
