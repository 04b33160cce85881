/*
 * Forwards port calls to an inner port while recording, speed by speed, what was sent, heard and
 * refused, then words those records for people and for JSON. SetSpeed starts a record, Write and
 * TryReadByte fill the newest one, and LeaveSpeed completes it with the modem lines before the
 * next speed or the close. The describing functions need only the records, not the port.
 */
#include "cli/SpeedAnswers.h"

#include "common/EscapedBytes.h"
#include "exchange/ResultCodes.h"

namespace torva::cli {

namespace {

// Enough of an answer to recognise it in a message.
constexpr std::size_t kQuotedBytes = 60;

bool Holds(const std::string& bytes, std::string_view part) { return bytes.find(part) != std::string::npos; }

bool Answered(const std::string& bytes) {
    // A framed result code or a version text: an adapter, or something
    // that speaks like one, answered.
    return Holds(bytes, kWordSuccess) || Holds(bytes, kWordFailure) || Holds(bytes, kDigitSuccessAfterLine) ||
           Holds(bytes, kDigitFailure) || Holds(bytes, "ROM Version");
}

}  // namespace

// Null before the first speed, after Forget and after a refused speed, so later traffic is not
// credited to an earlier record. The pointer leads into trials_ and must not be kept across a
// push_back.
SpeedTrial* SpeedAnswers::Current() {
    return trials_.empty() || !trials_.back().taken ? nullptr : &trials_.back();
}

void SpeedAnswers::LeaveSpeed() {
    SpeedTrial* trial = Current();
    // Lines once read are kept; a reading that gave nothing is tried again at the next call.
    if (trial != nullptr && !trial->lines && inner_.IsOpen()) trial->lines = inner_.ReadModemLines();
}

void SpeedAnswers::Close() {
    LeaveSpeed();
    inner_.Close();
}

bool SpeedAnswers::SetSpeed(int bitsPerSecond) {
    // Must come before the change: the lines belong to the speed being left, and the push_back
    // below makes another record the current one.
    LeaveSpeed();
    const bool set = inner_.SetSpeed(bitsPerSecond);
    SpeedTrial trial;
    trial.speed = bitsPerSecond;
    trial.taken = set;
    trials_.push_back(std::move(trial));
    return set;
}

bool SpeedAnswers::Write(const std::string& bytes) {
    const bool written = inner_.Write(bytes);
    if (SpeedTrial* trial = Current()) {
        // A later failure leaves sentSome true, and only the first fault is kept.
        if (written) trial->sentSome = true;
        else if (!trial->writeFault) trial->writeFault = inner_.WriteFault();
    }
    return written;
}

ReadAttempt SpeedAnswers::TryReadByte(char& byte) {
    const ReadAttempt attempt = inner_.TryReadByte(byte);
    SpeedTrial* trial = Current();
    // Bytes past the limit still reach the caller; they are just not recorded, so a noisy line
    // cannot grow the record without end.
    if (attempt == ReadAttempt::Byte && trial != nullptr && trial->heard.size() < kKeptBytes) trial->heard += byte;
    return attempt;
}

std::string DescribeHeard(const std::string& bytes) {
    if (bytes.empty()) return "nothing came back";
    if (!Answered(bytes))
        return std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes") +
               " that make no answer (another speed, or another device on the line)";
    // Cut before escaping, so the limit counts received bytes and no escape is split.
    const std::string quoted = EscapeBytes(bytes.substr(0, kQuotedBytes));
    return "an answer it could not use: \"" + quoted + (bytes.size() > kQuotedBytes ? "...\"" : "\"");
}

std::string DescribeTrial(const SpeedTrial& trial) {
    if (!trial.taken) return "the port cannot take this speed";
    if (trial.writeFault && !trial.sentSome) return "nothing could be sent: " + trial.writeFault->Describe();
    std::string text = DescribeHeard(trial.heard);
    // Modem lines are added only to explain silence without a write fault.
    if (trial.writeFault) text += "; a write failed: " + trial.writeFault->Describe();
    else if (trial.heard.empty() && trial.lines) text += "; " + DescribeModemLines(trial.lines);
    return text;
}

std::string TrialResult(const SpeedTrial& trial) {
    if (!trial.taken) return "speed-refused";
    // A write fault outranks whatever was heard, even a proper result code.
    if (trial.writeFault) return trial.sentSome ? "write-failed" : "not-sent";
    if (trial.heard.empty()) return "no-answer";
    return Answered(trial.heard) ? "unusable-answer" : "no-sense";
}

std::string NoAdapterMessage(const std::string& portName, const std::vector<SpeedTrial>& trials) {
    std::vector<int> tried;
    for (const SpeedTrial& trial : trials)
        if (trial.taken) tried.push_back(trial.speed);
    std::string speeds;
    for (std::size_t i = 0; i < tried.size(); ++i) {
        // With three speeds the second is preceded by a comma and the third by "or"; with two,
        // only "or" appears.
        if (i > 0) speeds += i + 1 == tried.size() ? " or " : ", ";
        speeds += std::to_string(tried[i]);
    }
    std::string message = "no adapter answered on " + portName +
                          (tried.empty() ? ": the port took none of the speeds tried" : " at " + speeds + " bit/s");
    // Speed by speed what happened, so that a wrong speed, a wrong device,
    // a line that sends nothing and an adapter that answers oddly can be
    // told apart.
    for (const SpeedTrial& trial : trials)
        message += "\n  " + std::to_string(trial.speed) + " bit/s: " + DescribeTrial(trial);
    return message;
}

}  // namespace torva::cli
