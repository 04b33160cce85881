/*
 * Holds the state of one download and shows it in one of three forms. Phase, BlockStarting,
 * BlockSent and Waiting first update that state, then pass to Draw, which rewrites the terminal
 * line, or to Emit, which adds a finished line. Draw builds its text from the whole state, so a
 * drawing skipped for being too soon loses nothing. Finish is called last, to close the terminal
 * line.
 */
#include "cli/UpdateProgress.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace torva::cli {

namespace {

// What the phase is doing, for a person.
std::string PhaseWords(DownloadPhase phase) {
    switch (phase) {
        case DownloadPhase::Command: return "sending the download command";
        case DownloadPhase::Settle:
            return "waiting " + std::to_string(download::kSettleSeconds) + " s for the adapter to settle";
        case DownloadPhase::Transfer: return "transfer";
        case DownloadPhase::Acknowledgement: return "waiting for the adapter's acknowledgement";
    }
    return {};
}

std::string Rate(double bytesPerSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f KiB/s", bytesPerSecond / 1024.0);
    return text;
}

std::string Duration(double seconds) {
    // Rounded before the split, so that 119.6 s becomes 120 and prints as 2:00, not 1:60.
    const long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

const char* PhaseName(DownloadPhase phase) {
    switch (phase) {
        case DownloadPhase::Command: return "command";
        case DownloadPhase::Settle: return "settle";
        case DownloadPhase::Transfer: return "transfer";
        case DownloadPhase::Acknowledgement: return "acknowledgement";
    }
    return "";
}

UpdateProgress::UpdateProgress(ProgressForm form, std::ostream& out, Clock& clock, std::uint64_t size)
    : form_(form), out_(out), clock_(clock), size_(size) {}

void UpdateProgress::Phase(DownloadPhase phase) {
    phase_ = phase;
    started_ = true;
    // A reason for waiting does not carry over into the next phase.
    waiting_.clear();
    // Speed and time left count from here, so the command and settling phases do not lower the
    // rate.
    if (phase == DownloadPhase::Transfer) transferStart_ = clock_.MonotonicSeconds();
    switch (form_) {
        case ProgressForm::TerminalLine: Draw(true); break;
        case ProgressForm::PlainLines: Emit("update: " + PhaseWords(phase)); break;
        case ProgressForm::JsonLines: Emit(nlohmann::ordered_json{{"phase", PhaseName(phase)}}.dump()); break;
    }
}

void UpdateProgress::BlockStarting(std::uint64_t sent, int percent) {
    sent_ = sent;
    // Compared before percent_ is overwritten. Its start at -1 makes even 0 % a step, so JSON
    // reports it.
    const bool stepped = percent != percent_;
    percent_ = percent;
    switch (form_) {
        case ProgressForm::TerminalLine: Draw(false); break;
        case ProgressForm::PlainLines:
            // Going from 9 to 11 % prints "11 %", and 12 to 19 stay silent; a jump from 19 to 35
            // prints once. Values below 10 print nothing, since lastTenth_ starts at 0.
            if (percent / 10 > lastTenth_) {
                lastTenth_ = percent / 10;
                Emit("update: " + std::to_string(percent) + " % (" + std::to_string(sent) + " of " +
                     std::to_string(size_) + " bytes)");
            }
            break;
        case ProgressForm::JsonLines:
            if (stepped)
                Emit(nlohmann::ordered_json{
                    {"phase", PhaseName(phase_)}, {"percent", percent}, {"sent", sent}, {"size", size_}}
                         .dump());
            break;
    }
}

void UpdateProgress::BlockSent(std::uint64_t sent) {
    sent_ = sent;
    const bool wasWaiting = !waiting_.empty();
    waiting_.clear();
    // Forced after a wait, so the reason vanishes at once; otherwise the redraw interval applies.
    if (form_ == ProgressForm::TerminalLine) Draw(wasWaiting);
}

void UpdateProgress::Waiting(const std::string& why) {
    // Repeated calls with one reason print it once. BlockSent clears it, so the same reason is
    // reported again for a later block.
    const bool fresh = waiting_ != why;
    waiting_ = why;
    switch (form_) {
        case ProgressForm::TerminalLine: Draw(fresh); break;
        case ProgressForm::PlainLines:
            if (fresh) Emit("update: waiting: " + why);
            break;
        case ProgressForm::JsonLines:
            if (fresh)
                Emit(nlohmann::ordered_json{{"phase", PhaseName(phase_)}, {"waiting", why}, {"sent", sent_}}.dump());
            break;
    }
}

void UpdateProgress::Finish() {
    // A width of 0 means nothing is drawn or the line is already ended, so a second call does
    // nothing.
    if (form_ != ProgressForm::TerminalLine || drawnWidth_ == 0) return;
    // Shows the last figures, which the redraw interval may have held back.
    Draw(true);
    out_ << '\n' << std::flush;
    drawnWidth_ = 0;
}

std::string UpdateProgress::LineText() const {
    std::string text = PhaseWords(phase_);
    if (phase_ == DownloadPhase::Transfer || phase_ == DownloadPhase::Acknowledgement) {
        if (percent_ >= 0) text += "  " + std::to_string(percent_) + " %";
        text += "  " + std::to_string(sent_) + " of " + std::to_string(size_) + " bytes";
        const double seconds = clock_.MonotonicSeconds() - transferStart_;
        // Both tests guard the divisions, of the bytes by the time and of the remainder by the
        // rate.
        if (phase_ == DownloadPhase::Transfer && sent_ > 0 && seconds > 0) {
            const double rate = static_cast<double>(sent_) / seconds;
            // 10240 of 40960 bytes after 2 s make 5120 bytes a second: "5.0 KiB/s  0:06 left". The
            // difference is unsigned, so sent_ must not exceed size_.
            text += "  " + Rate(rate) + "  " + Duration(static_cast<double>(size_ - sent_) / rate) + " left";
        }
    }
    if (!waiting_.empty()) text += "  waiting: " + waiting_;
    return text;
}

void UpdateProgress::Draw(bool now) {
    // Before the first Phase the state is kept but nothing is drawn.
    if (!started_) return;
    const double at = clock_.MonotonicSeconds();
    // lastDraw_ starts far in the past, so the first drawing is not held back.
    if (!now && at - lastDraw_ < kRedrawSeconds) return;
    lastDraw_ = at;
    std::string text = LineText();
    // Blanks over what a longer line left, so no escape sequence is needed.
    const std::size_t width = text.size();
    // A 42-byte line after one of 50 gets 8 blanks. The width kept is 42, since the rest is blank
    // by then.
    if (width < drawnWidth_) text.append(drawnWidth_ - width, ' ');
    drawnWidth_ = width;
    out_ << '\r' << text << std::flush;
}

void UpdateProgress::Emit(const std::string& text) { out_ << text << '\n' << std::flush; }

}  // namespace torva::cli
