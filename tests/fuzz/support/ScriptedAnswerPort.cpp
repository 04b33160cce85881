/*
 * Splits fuzz input into answers and plays them back as a port: a written command line makes the
 * next answer readable, and waiting with nothing to read only moves the virtual clock.
 */
#include "support/ScriptedAnswerPort.h"

namespace torva::fuzzing {

std::deque<std::string> SplitAnswers(std::string_view input) {
    std::deque<std::string> answers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = input.find(kAnswerSeparator, start);
        // The piece after the last separator counts too, so empty input gives one empty answer.
        answers.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return answers;
        start = end + 1;
    }
}

bool ScriptedAnswerPort::Write(const std::string& bytes) {
    if (!open_) return false;
    if (!bytes.empty() && bytes.back() == '\r' && !answers_.empty()) {
        // Only bytes already read are dropped; unread ones stay ahead of the new answer.
        received_.erase(0, readFrom_);
        readFrom_ = 0;
        received_ += answers_.front();
        answers_.pop_front();
    }
    return true;
}

ReadAttempt ScriptedAnswerPort::TryReadByte(char& byte) {
    if (!open_) return ReadAttempt::Failed;
    if (readFrom_ >= received_.size()) return ReadAttempt::NoData;
    byte = received_[readFrom_++];
    return ReadAttempt::Byte;
}

void ScriptedAnswerPort::WaitForInput(double seconds) {
    // Nothing arrives unless a command line is written.
    if (readFrom_ >= received_.size()) clock_.Advance(seconds);
}

}  // namespace torva::fuzzing
