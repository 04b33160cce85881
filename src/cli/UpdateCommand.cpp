/*
 * Takes a firmware file through one download into the adapter and reports the outcome as "name =
 * value" lines or JSON objects. The order is file and consent, connection, confirmation, transfer,
 * then a new connection to learn the resulting version. One result object grows along the way: it
 * is printed before the question and again, with the outcome added, once the download has ended. A
 * failed download prints its outcome before throwing the CliFailure that carries the status.
 */
#include <iostream>

#include <nlohmann/json.hpp>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/Confirmation.h"
#include "cli/FirmwareImage.h"
#include "cli/FirmwareUpdate.h"
#include "cli/Interruption.h"
#include "cli/Terminal.h"
#include "cli/UpdateProgress.h"
#include "common/EscapedBytes.h"
#include "cli/SettingsOutput.h"

namespace torva::cli {

namespace {

using OrderedJson = nlohmann::ordered_json;

// A write that has waited this long is shown as waiting; a block takes
// well under it at 9600 bit/s when the line is free.
constexpr double kShownWaitSeconds = 1.0;

// JSON wins even on a terminal. Otherwise standard error decides, since that is where the progress
// then goes.
ProgressForm ProgressFormFor(const GlobalOptions& options) {
    if (options.json) return ProgressForm::JsonLines;
    return ErrorIsTerminal() ? ProgressForm::TerminalLine : ProgressForm::PlainLines;
}

// Does nothing under JSON, so callers need no test of their own. The flush puts each line out
// before a question or progress follows.
void PrintLine(const GlobalOptions& options, const std::string& name, const std::string& value) {
    if (!options.json) std::cout << name << " = " << value << '\n' << std::flush;
}

}  // namespace

int RunUpdate(const GlobalOptions& options, const std::string& file) {
    // Everything about the file and the consent is settled before the port is touched.
    FirmwareImage image = ReadFirmwareImage(file, *MakePlatformUpdateFile());
    RequireConsent(options.yes, "a firmware update");
    AdapterConnection connection(ConnectionFrom(options));
    // The one command that goes on in the update-incomplete mode.
    connection.Connect();
    // The port as the utility has it when its update starts: the start-up
    // raises the write time-outs only for an adapter in its normal mode.
    if (!connection.UpdateIncomplete()) connection.RaiseWriteTimeouts();
    // Taken before the download, because VersionText is asked again after Reconnect.
    const std::string before = connection.VersionText();
    const std::uint64_t size = image.bytes.size();

    // The version is made of the adapter's bytes: UTF-8 for the JSON object, which dump requires,
    // and escaped for the plain line below.
    OrderedJson result = {{"port", connection.Port().name},
                          {"previous-version", Latin1ToUtf8(before)},
                          {"file", EscapeBytes(image.path)},
                          {"size", size},
                          {"sha256", image.sha256}};
    if (options.json) std::cout << result.dump() << '\n' << std::flush;
    PrintLine(options, "port", connection.Port().name);
    PrintLine(options, "previous-version", EscapeBytes(before));
    PrintLine(options, "file", EscapeBytes(image.path));
    PrintLine(options, "size", std::to_string(size));
    PrintLine(options, "sha256", image.sha256);
    // Declining counts as done, not as a failure; under JSON the object above is then the only one
    // printed.
    if (!Confirm(options.yes, "Write " + EscapeBytes(image.path) + " into the adapter on " + connection.Port().name +
                                  "? It takes several minutes; until it ends the adapter can do nothing but a "
                                  "firmware update. Really execute?")) {
        std::cerr << "torvactl: update cancelled; nothing sent\n";
        return kDone;
    }

    // JSON progress shares standard output with the result objects, so a reader gets one sequence
    // of lines. Other forms use standard error and leave standard output to the "name = value"
    // lines.
    UpdateProgress progress(ProgressFormFor(options), options.json ? std::cout : std::cerr,
                            connection.GetSession().GetClock(), size);
    DownloadReport report;
    {
        // The guard lasts for this block alone and is gone before the outcome is reported.
        const InterruptionGuard guard;
        // The callback's result turns false once an interruption is requested, the opposite sense
        // of the function handed to DownloadFirmware.
        connection.WatchWrites([&](double waited) {
            // A wait of 0.4 s shows nothing; from 1.0 s on, each call reads the modem lines
            // afresh, so the reason shown can change during one wait.
            if (waited >= kShownWaitSeconds) progress.Waiting(WhyBlockWaits(connection.GetSession().Port().ReadModemLines()));
            return !InterruptRequested();
        });
        report = DownloadFirmware(connection.GetSession(), image, progress, [] { return InterruptRequested(); });
        // The callback refers to progress, so it is taken away once the download returns.
        connection.WatchWrites({});
        // Ends the terminal line before an error message can land on it.
        progress.Finish();
    }
    result["outcome"] = OutcomeName(report.outcome);
    result["acknowledged"] = report.outcome == DownloadOutcome::Acknowledged;

    if (report.outcome != DownloadOutcome::Acknowledged) {
        const std::string message = DescribeFailedDownload(report);
        // An adapter that was incomplete beforehand stays so even if no transfer began. "normal"
        // needs both flags false.
        result["mode"] = report.transferBegun || report.wasIncomplete ? "update-incomplete" : "normal";
        result["message"] = message;
        if (options.json) std::cout << result.dump() << '\n';
        PrintLine(options, "outcome", OutcomeName(report.outcome));
        // A stop gets its own status, apart from the one for other failed downloads.
        throw CliFailure(report.outcome == DownloadOutcome::Stopped ? kInterrupted : kAdapterRefused, message);
    }

    // The new firmware may answer at another speed or in another form.
    try {
        connection.Reconnect();
    } catch (const CliFailure& failure) {
        // Other failures pass on unchanged, without a second result object.
        if (failure.Status() != kNoAdapter) throw;
        // Null because the adapter's mode cannot be known without a connection; no "version" is
        // added either.
        result["mode"] = nullptr;
        result["message"] = "the adapter acknowledged the firmware but was not found again";
        if (options.json) std::cout << result.dump() << '\n';
        PrintLine(options, "outcome", OutcomeName(report.outcome));
        throw CliFailure(kNoAdapter, "the adapter acknowledged the firmware but was not found again: " +
                                         std::string(failure.what()));
    }
    const std::string after = connection.VersionText();
    result["mode"] = connection.UpdateIncomplete() ? "update-incomplete" : "normal";
    result["version"] = Latin1ToUtf8(after);
    if (options.json) std::cout << result.dump() << '\n';
    PrintLine(options, "outcome", OutcomeName(report.outcome));
    PrintLine(options, "version", EscapeBytes(after));
    // Acknowledged yet still incomplete is a failure, thrown only after the outcome and version
    // are printed.
    if (connection.UpdateIncomplete())
        throw CliFailure(kAdapterRefused,
                         "the adapter acknowledged the firmware but still reports an incomplete update; "
                         "torvactl update can be run again");
    return kDone;
}

}  // namespace torva::cli
