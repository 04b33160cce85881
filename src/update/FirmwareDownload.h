#pragma once

#include <functional>
#include <string>

#include "session/Session.h"
#include "shell/Messages.h"
#include "update/UpdateFile.h"

namespace torva {

// What the progress window shows while the download runs.
struct DownloadView {
    std::function<void(const std::string& text)> ShowPhase;       // the phase line
    std::function<void(bool shown)> ShowProgress;                 // the percentage and its unit
    std::function<void(const std::string& text)> ShowPercentage;  // " 51"
};

namespace download {
constexpr const char* kCommandLine = "AT&#R4\r";
constexpr int kAnswerSilenceSeconds = 1;
constexpr int kSettleSeconds = 15;
// The wait for the adapter to settle sleeps in steps this long.
constexpr int kSettleStepMs = 10;
constexpr std::size_t kBlockBytes = 512;
constexpr int kWriteMsPerByte = 100000;
constexpr int kWriteConstantMs = 2147483647;  // with the above: a write never times out
}  // namespace download

// The percentage shown before the block whose first byte is at position
// firstByte (counted from 1): a blank and the whole part of
// firstByte / size x 100.
std::string DownloadPercentage(std::uint64_t firstByte, std::uint64_t size);

// How a download ended: one outcome for each way out of it.
enum class DownloadOutcome {
    Acknowledged,       // the adapter took the firmware and said so
    FileGone,           // the file's size could not be taken: nothing was sent
    CommandNotWritten,  // the download command could not be written
    CommandRefused,     // the adapter answered the command with "ERROR"
    AnswerEndless,      // the answer to the command never fell silent
    FileRefused,        // the file could not be opened or read: no data was sent
    AdapterSpoke,       // the adapter sent something in the middle of the transfer
    BlockNotWritten,    // a block could not be written
    NotAcknowledged,    // the final result code failed or never came
};

// The whole firmware download into the adapter, from the download command to
// the final result code. Sets UpdateResult (true only once the adapter has
// acknowledged the transfer) and DeviceMode (2 from the first block on, 1
// after the acknowledgement). Shows only the AT command error (the command
// could not be written, or the adapter answered "ERROR") and the file read
// error; every other failure is left to the outcome box. Every end applies
// CloseFirmwareDownload, so the file is closed when this returns.
DownloadOutcome RunFirmwareDownload(Session& session, Messages& messages, UpdateFile& file, const std::string& path,
                                    const DownloadView& view);

// The rule applied whenever the progress window closes: the outcome is a
// failure unless the adapter acknowledged the transfer.
void CloseFirmwareDownload(LinkState& link, UpdateFile& file);

}  // namespace torva
