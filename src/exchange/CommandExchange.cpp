/*
 * Sends a command line and collects the answer until a final result code, the size limit or a time
 * limit ends it. SendCommand and QueryCommand both go through Transact and then measure the answer
 * by the echo and code form in the shared link state, so the handshake has to set that state
 * first. Each failure is recorded for LastFailure and LastOutcome.
 */
#include "exchange/CommandExchange.h"

#include "exchange/AnswerTimeLimit.h"
#include "exchange/ResultCodes.h"

namespace torva {

namespace {
constexpr std::size_t kWordCodeLength = kWordSuccess.size();
constexpr std::size_t kDigitCodeLength = kDigitSuccess.size();
}  // namespace

bool CommandExchange::ReadResponse(std::string& answer) {
    lastFailure_ = ExchangeFailure::None;
    lastLinkFault_ = LinkFault();
    const AnswerTimeLimit limit(serial_.GetClock());
    for (;;) {
        char byte = 0;
        if (!serial_.ReadByte(byte, kByteTimeoutSeconds)) {
            const LinkFault& fault = serial_.LastFault();
            return fault.Failed() ? Failed(ExchangeFailure::ReadFailed, fault) : Failed(ExchangeFailure::NoAnswer);
        }
        answer += byte;
        // Every known result code ends in CR or LF, so other bytes need no test.
        if (byte == kCR || byte == kLF) {
            if (const auto outcome = FinalResultCode(answer)) return *outcome || Failed(ExchangeFailure::Refused);
        }
        // An answer that never ends is a failed transaction, not a hang.
        if (answer.size() >= kMaxAnswerBytes || limit.Reached()) return Failed(ExchangeFailure::Unfinished);
    }
}

CommandOutcome CommandExchange::LastOutcome() const {
    switch (lastFailure_) {
        case ExchangeFailure::None: return CommandOutcome::Accepted;
        case ExchangeFailure::Refused: return CommandOutcome::Refused;
        default: return CommandOutcome::Unknown;
    }
}

bool CommandExchange::Transact(const std::string& commandLine, std::string& answer) {
    if (!serial_.WriteBytewise(commandLine)) return Failed(ExchangeFailure::NotSent, serial_.LastFault());
    return ReadResponse(answer);
}

bool CommandExchange::SendCommand(const std::string& command) {
    const std::string line = command + kCR;
    std::string answer;
    if (!Transact(line, answer)) return false;
    // With echo on and word codes, "AT" must bring back 3 + 6 = 9 bytes. Any other length fails
    // even after a success code, and LastOutcome then reports Unknown.
    std::size_t expected = state_.VerboseCodes ? kWordCodeLength : kDigitCodeLength;
    if (state_.EchoOn) expected += line.size();
    return answer.size() == expected || Failed(ExchangeFailure::UnexpectedForm);
}

bool CommandExchange::QueryCommand(const std::string& command, std::string& output) {
    const std::string line = command + kCR;
    std::string answer;
    if (!Transact(line, answer)) return false;
    const std::size_t echo = state_.EchoOn ? line.size() : 0;
    const std::size_t code = state_.VerboseCodes ? kWordCodeLength : kDigitCodeLength;
    // Keeps the unsigned subtraction below from wrapping round.
    if (answer.size() < echo + code) return Failed(ExchangeFailure::UnexpectedForm);
    output = answer.substr(echo, answer.size() - echo - code);
    return true;
}

}  // namespace torva
