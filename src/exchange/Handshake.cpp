/*
 * Sends one query and works out the adapter's echo, result-code form and mode from the raw answer.
 * The echo is settled first because it decides where the version text is looked for; the result
 * code is examined last. The findings go into the shared link state, which can already have
 * changed when the result is false.
 */
#include "exchange/Handshake.h"

#include <string>

#include "exchange/AnswerTimeLimit.h"
#include "exchange/ResultCodes.h"

namespace torva {

namespace {
const std::string kQueryLine = "ATI3\r";
const std::string kVersionPrefix = "ROM Version V";
const std::string kBootVersion = "ROM Version V0.00";
constexpr std::size_t kVersionStartPlain = 10;
// The echoed query line takes 5 bytes, which moves the version text from position 10 to 15.
constexpr std::size_t kVersionStartEchoed = 15;

bool TextAt(const std::string& answer, std::size_t position, const std::string& text) {
    // Positions count from 1. The length test comes first, as compare throws when it starts beyond
    // the end.
    return answer.size() >= position - 1 + text.size() && answer.compare(position - 1, text.size(), text) == 0;
}
}  // namespace

bool Handshake(SerialLink& serial, LinkState& state) {
    state.VerboseCodes = true;
    serial.PurgeInput();
    if (!serial.WriteBytewise(kQueryLine)) {
        state.DeviceMode = LinkState::NoAdapter;
        return false;
    }

    // The answer's end is known only by silence.
    std::string answer;
    char last = 0;
    const AnswerTimeLimit limit(serial.GetClock());
    while (serial.ReadByte(last, kHandshakeByteTimeoutSeconds)) {
        answer += last;
        if (answer.size() >= kMaxHandshakeAnswerBytes || limit.Reached()) return false;
    }

    // An answer shorter than the query leaves EchoOn as it was.
    if (answer.size() >= kQueryLine.size()) state.EchoOn = answer.compare(0, kQueryLine.size(), kQueryLine) == 0;
    const std::size_t start = state.EchoOn ? kVersionStartEchoed : kVersionStartPlain;

    // Tested before the general prefix, which this text also matches. No result code is required
    // in this case.
    if (TextAt(answer, start, kBootVersion)) {
        state.DeviceMode = LinkState::UpdateIncomplete;
        return true;
    }
    if (!TextAt(answer, start, kVersionPrefix)) return false;
    state.DeviceMode = LinkState::Normal;

    if (last != kLF && last != kCR) return false;
    if (EndsWith(answer, kWordSuccess)) return true;
    if (EndsWith(answer, kDigitSuccessAfterLine)) {
        state.VerboseCodes = false;
        return true;
    }
    return false;  // an error code, or no recognised code at all
}

}  // namespace torva
