#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "serial/SerialPort.h"
#include "support/VirtualClock.h"

namespace torva::fuzzing {

// Fuzz input read as the adapter's answers: the bytes between two of these
// are the answer to one command line, in order; an empty one is silence.
// A byte no answer of the adapter carries, so a seed stays readable.
inline constexpr char kAnswerSeparator = '\x1e';
std::deque<std::string> SplitAnswers(std::string_view input);

// A port whose far end answers every command line (a write that ends in CR,
// as a whole or byte by byte) at once with the next answer of its script;
// once the script is used up, nothing more comes. Waiting only moves the
// virtual clock, so every time-out passes at once.
class ScriptedAnswerPort final : public SerialPort {
public:
    ScriptedAnswerPort(std::deque<std::string> answers, testing::VirtualClock& clock)
        : answers_(std::move(answers)), clock_(clock) {}

    PortOpening Open(int) override {
        open_ = true;
        return PortOpening::Opened();
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    bool Configure() override { return open_; }
    bool SetSpeed(int) override { return open_; }
    bool SetWriteTimeouts(int, int) override { return open_; }
    void PurgeInput() override { readFrom_ = received_.size(); }
    bool ClearErrors() override { return readFrom_ < received_.size(); }
    bool Write(const std::string& bytes) override;
    ReadAttempt TryReadByte(char& byte) override;
    void WaitForInput(double seconds) override;
    LinkFault LastFault() const override { return open_ ? LinkFault() : LinkFault(LinkProblem::NotOpen); }
    std::optional<ModemLines> ReadModemLines() override { return std::nullopt; }

private:
    std::deque<std::string> answers_;
    testing::VirtualClock& clock_;
    std::string received_;
    std::size_t readFrom_ = 0;
    bool open_ = true;
};

}  // namespace torva::fuzzing
