/*
 * Runs the firmware download for the command line and words its result. DownloadFirmware wires the
 * download's callbacks to the progress display and to a report, which notes whether the old
 * firmware was already being replaced. The remaining functions turn that report into messages, and
 * they depend on its flags as well as its outcome: the same failure means something different
 * before and after the transfer begins.
 */
#include "cli/FirmwareUpdate.h"

#include "shell/Messages.h"

namespace torva::cli {

namespace {

// The download command as a person reads it, without its CR.
std::string DownloadCommand() {
    // The CR ends the command on the line, but in a message it would send the terminal's cursor
    // back to the start.
    std::string command = download::kCommandLine;
    if (!command.empty() && command.back() == '\r') command.pop_back();
    return command;
}

}  // namespace

DownloadReport DownloadFirmware(Session& session, FirmwareImage& image, UpdateProgress& progress,
                                const std::function<bool()>& stopRequested) {
    DownloadReport report;
    // Read before the download starts, since the download may change the session's mode.
    report.wasIncomplete = session.State().DeviceMode == LinkState::UpdateIncomplete;
    // Empties image.bytes; the caller can still use the path and the hash, but cannot download
    // from the same image again.
    HeldUpdateFile file(std::move(image.bytes));
    DownloadView view;
    // The callbacks hold references to report and progress, so view must not be used beyond this
    // function.
    view.EnterPhase = [&](DownloadPhase phase) {
        // Marked as the transfer phase is entered, before any block is reported sent, so a failure
        // on the very first block already counts as having lost the old firmware.
        if (phase == DownloadPhase::Transfer) report.transferBegun = true;
        progress.Phase(phase);
    };
    view.BlockStarting = [&](std::uint64_t sent, int percent) { progress.BlockStarting(sent, percent); };
    view.BlockSent = [&](std::uint64_t sent) { progress.BlockSent(sent); };
    view.StopRequested = stopRequested;
    // The window's message boxes have no place here: the outcome says it all.
    QuietMessages messages;
    report.outcome = RunFirmwareDownload(session, messages, file, image.path, view);
    report.fault = session.Serial().LastFault();
    // A block the user stopped while it waited for the line.
    if (report.outcome == DownloadOutcome::BlockNotWritten && report.fault.Problem() == LinkProblem::Stopped) {
        // The link reports the user's stop as a write that failed. It becomes Stopped here, and
        // the fault is cleared so that DescribeFailedDownload does not add a link problem to what
        // was a deliberate stop.
        report.outcome = DownloadOutcome::Stopped;
        report.fault = LinkFault();
    }
    return report;
}

const char* OutcomeName(DownloadOutcome outcome) {
    switch (outcome) {
        case DownloadOutcome::Acknowledged: return "acknowledged";
        case DownloadOutcome::FileGone: return "file-gone";
        case DownloadOutcome::CommandNotWritten: return "command-not-written";
        case DownloadOutcome::CommandRefused: return "command-refused";
        case DownloadOutcome::AnswerEndless: return "answer-endless";
        case DownloadOutcome::FileRefused: return "file-refused";
        case DownloadOutcome::AdapterSpoke: return "adapter-spoke";
        case DownloadOutcome::BlockNotWritten: return "block-not-written";
        case DownloadOutcome::NotAcknowledged: return "not-acknowledged";
        case DownloadOutcome::Stopped: return "stopped";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new outcome is not named.
    return "";
}

std::string OutcomeWords(DownloadOutcome outcome) {
    switch (outcome) {
        case DownloadOutcome::Acknowledged: return "the adapter acknowledged the firmware";
        case DownloadOutcome::FileGone: return "the firmware file was gone";
        case DownloadOutcome::CommandNotWritten: return "the download command " + DownloadCommand() + " could not be sent";
        case DownloadOutcome::CommandRefused: return "the adapter refused the download command " + DownloadCommand();
        case DownloadOutcome::AnswerEndless:
            return "the adapter's answer to the download command " + DownloadCommand() + " never ended";
        case DownloadOutcome::FileRefused: return "the firmware file could not be read";
        case DownloadOutcome::AdapterSpoke: return "the adapter sent something in the middle of the transfer";
        case DownloadOutcome::BlockNotWritten: return "a block of the firmware could not be sent";
        case DownloadOutcome::NotAcknowledged:
            return "the adapter did not acknowledge the transfer (its final result code failed or never came)";
        case DownloadOutcome::Stopped: return "the update was stopped by Ctrl-C";
    }
    return {};
}

std::string ModeAfterFailure(const DownloadReport& report) {
    std::string mode;
    // The order of the tests matters: once the transfer has begun the old firmware is gone,
    // whatever mode the adapter was in before. wasIncomplete counts only when nothing was sent.
    if (report.transferBegun) {
        mode = "the adapter is now in the update-incomplete mode (its old firmware is gone)";
    } else if (report.wasIncomplete) {
        mode = "no firmware was sent; the adapter is still in the update-incomplete mode";
    } else {
        mode = "no firmware was sent; the adapter keeps its old firmware and mode";
    }
    return mode + "; torvactl update can be run again";
}

std::string WhyBlockWaits(const std::optional<ModemLines>& lines) {
    // CTS is blamed only when the lines were read and show it off; an empty value falls through to
    // the neutral wording.
    if (lines && !lines->cts) return std::string(kCtsIsOff);
    return "the line holds the data back";
}

std::string DescribeFailedDownload(const DownloadReport& report) {
    std::string words = OutcomeWords(report.outcome);
    // The link's own fault, where the link failed (a broken line, an
    // unplugged cable), not the adapter.
    if (report.fault.Failed()) words += ": " + report.fault.Describe();
    return "firmware update failed: " + words + "; " + ModeAfterFailure(report);
}

}  // namespace torva::cli
