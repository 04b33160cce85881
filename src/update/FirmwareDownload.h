#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "session/Session.h"
#include "shell/Messages.h"
#include "update/UpdateFile.h"

namespace torva {

// The stages of a download, for a front end that names them.
enum class DownloadPhase {
    Command,          // the download command and its answer
    Settle,           // the file read and the wait for the adapter to settle
    Transfer,         // the blocks
    Acknowledgement,  // the wait for the adapter's final result code
};

// What the progress window shows while the download runs; torvactl follows
// it through the further hooks. Every hook may be left empty.
struct DownloadView {
    std::function<void(const std::string& text)> ShowPhase;       // the phase line
    std::function<void(bool shown)> ShowProgress;                 // the percentage and its unit
    std::function<void(const std::string& text)> ShowPercentage;  // " 51"

    std::function<void(DownloadPhase phase)> EnterPhase;
    // Before each block: the bytes sent so far and the percentage shown.
    std::function<void(std::uint64_t sent, int percent)> BlockStarting;
    // After each block written: the bytes sent so far.
    std::function<void(std::uint64_t sent)> BlockSent;
    // Asked during the settle wait and before each block; true ends the
    // download there (the window never asks: its user cannot stop it).
    std::function<bool()> StopRequested;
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

// The percentage before the block whose first byte is at position firstByte
// (counted from 1): the whole part of firstByte / size x 100.
int DownloadPercent(std::uint64_t firstByte, std::uint64_t size);
// As the window shows it: a blank and DownloadPercent.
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
    Stopped,            // the user stopped it (StopRequested) before a block or during the settle wait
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
