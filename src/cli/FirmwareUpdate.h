#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/FirmwareImage.h"
#include "cli/UpdateProgress.h"
#include "serial/LinkFault.h"
#include "serial/ModemLines.h"
#include "session/Session.h"
#include "update/FirmwareDownload.h"

namespace torva::cli {

// How torvactl's download ended, with what its messages need.
struct DownloadReport {
    DownloadOutcome outcome = DownloadOutcome::NotAcknowledged;
    bool wasIncomplete = false;  // the adapter was in the update-incomplete mode before
    bool transferBegun = false;  // the first block was on its way: the old firmware is gone
    LinkFault fault;             // where the link itself failed, why
};

// The utility's own download (RunFirmwareDownload) of image into the
// adapter on a connected session, its outcomes unchanged; progress follows
// it, and stopRequested is asked before each block and during the settle
// wait. The image's bytes move into the download.
DownloadReport DownloadFirmware(Session& session, FirmwareImage& image, UpdateProgress& progress,
                                const std::function<bool()>& stopRequested);

// The outcome as a stable name for JSON ("command-refused") and in words
// for a person ("the adapter refused the download command AT&#R4").
const char* OutcomeName(DownloadOutcome outcome);
std::string OutcomeWords(DownloadOutcome outcome);

// The adapter's mode after a download that did not end in its
// acknowledgement, and what to do: "the adapter is now in the
// update-incomplete mode ...; run torvactl update FILE again".
std::string ModeAfterFailure(const DownloadReport& report);

// Why a block waits for the line, as the progress shows it: "CTS is off"
// where the modem lines say so; where they cannot be read (a
// pseudo-terminal) or CTS is on, no guess at a cause.
std::string WhyBlockWaits(const std::optional<ModemLines>& lines);

// The whole message of a download that was not acknowledged.
std::string DescribeFailedDownload(const DownloadReport& report);

}  // namespace torva::cli
