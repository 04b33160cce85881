#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "serial/Clock.h"
#include "update/FirmwareDownload.h"

namespace torva::cli {

// How a firmware download's progress is shown.
enum class ProgressForm {
    TerminalLine,  // one line on a terminal, rewritten in place a few times a second
    PlainLines,    // a line for each phase and every 10 %, for a log
    JsonLines,     // one JSON object a line for each phase and percentage step
};

// Follows one download and shows its phase, percentage (as the progress
// window counts it: it need not reach 100), bytes sent, speed and time left.
class UpdateProgress {
public:
    UpdateProgress(ProgressForm form, std::ostream& out, Clock& clock, std::uint64_t size);

    void Phase(DownloadPhase phase);
    void BlockStarting(std::uint64_t sent, int percent);
    void BlockSent(std::uint64_t sent);
    // A block waits for the line: why, as far as the modem lines tell
    // ("CTS is off"); shown until the block has gone.
    void Waiting(const std::string& why);
    // Ends the terminal line, so what follows starts on a line of its own.
    void Finish();

    // The least time between two drawings of the terminal line.
    static constexpr double kRedrawSeconds = 0.25;

private:
    std::string LineText() const;
    void Draw(bool now);
    void Emit(const std::string& text);

    ProgressForm form_;
    std::ostream& out_;
    Clock& clock_;
    std::uint64_t size_;
    DownloadPhase phase_ = DownloadPhase::Command;
    bool started_ = false;
    std::uint64_t sent_ = 0;
    int percent_ = -1;  // none shown yet
    int lastTenth_ = 0;
    std::string waiting_;
    double transferStart_ = 0;
    double lastDraw_ = -1e9;
    std::size_t drawnWidth_ = 0;
};

// The phase as torvactl names it: "command", "settle", "transfer", "acknowledgement".
const char* PhaseName(DownloadPhase phase);

}  // namespace torva::cli
