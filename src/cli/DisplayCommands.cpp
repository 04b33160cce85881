/*
 * Runs the commands that show or clear the adapter's charges and its communication records. Each
 * connects, then either reads the data or, after a confirmation, clears it and shows what is read
 * afterwards. Callbacks note how far a clearing got, so that a failure can be reported as a
 * refusal, an unknown outcome or a clearing that worked but could not be read back.
 */
#include <iostream>

#include "cli/CliFailure.h"
#include "cli/PortFaultNote.h"
#include "cli/Commands.h"
#include "cli/Confirmation.h"
#include "cli/SettingsOutput.h"
#include "common/EscapedBytes.h"
#include "display/CallRecordCommands.h"
#include "display/ChargeCommands.h"
#include "display/ChargeTotal.h"

namespace torva::cli {

namespace {

// Port indices as the adapter numbers them, in the order the screen shows them.
constexpr int kShownPorts[] = {1, 2, 0};

// JSON gets the adapter's texts converted to UTF-8, while plain output gets them escaped. The
// total is worked out once, so both forms show the same one.
void PrintCharges(const DisplayData& display, bool json) {
    const std::string total = ChargeTotal(display.TotalCharge);
    if (json) {
        Json last = Json::object();
        Json accumulated = Json::object();
        for (const int port : kShownPorts) {
            last[PortName(port)] = Latin1ToUtf8(display.LastCharge[static_cast<std::size_t>(port)]);
            accumulated[PortName(port)] = Latin1ToUtf8(display.TotalCharge[static_cast<std::size_t>(port)]);
        }
        std::cout << Json{{"last", last}, {"accumulated", accumulated}, {"total", total}}.dump(2) << '\n';
        return;
    }
    // Yen, as the adapter sent them, but never a terminal's control sequence.
    for (const int port : kShownPorts)
        std::cout << PortName(port) << ".last = " << EscapeBytes(display.LastCharge[static_cast<std::size_t>(port)])
                  << '\n';
    // A loop of its own, so the last charges of the three ports stand together before the
    // accumulated ones.
    for (const int port : kShownPorts)
        std::cout << PortName(port)
                  << ".accumulated = " << EscapeBytes(display.TotalCharge[static_cast<std::size_t>(port)]) << '\n';
    std::cout << "total = " << total << '\n';
}

}  // namespace

int RunCharges(const GlobalOptions& options, bool clear) {
    // Comes before the connection is made: a script without a terminal and without --yes fails
    // with the port untouched.
    if (clear) RequireConsent(options.yes, "charges --clear");
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    DisplayData display;
    if (!clear) {
        if (!ReadCharges(connection.GetSession(), display))
            throw CliFailure(kAdapterRefused,
                             "the adapter did not answer the charge queries on " + connection.Port().name);
        PrintCharges(display, options.json);
        return kDone;
    }
    // Asked only once connected, since the question names the port.
    if (!Confirm(options.yes,
                 "Clear the accumulated charges of every port in the adapter on " + connection.Port().name + "?")) {
        std::cerr << "torvactl: clearing cancelled; nothing sent\n";
        // Declining is a normal end with status 0, not a failure.
        return kDone;
    }
    // Gathers the ports in the order their clearing succeeds; its length then tells where a
    // failure struck.
    std::vector<int> cleared;
    if (!ClearCharges(connection.GetSession(), display, [&cleared](int port) { cleared.push_back(port); })) {
        // With all three ports cleared, only the reading afterwards can have failed. This test
        // must stay ahead of the lookup below, which uses the count as an index.
        if (cleared.size() == 3)
            throw CliFailure(kAdapterRefused,
                             "the charges were cleared, but the adapter did not answer reading them again");
        std::string done;
        for (const int port : cleared) done += std::string(done.empty() ? "" : ", ") + PortName(port);
        if (done.empty()) done = "none";
        // The count of cleared ports is also the position of the one that failed: with one
        // cleared, index 1 gives the second port in the clearing order.
        const int spoiled = kChargeClearingOrder[cleared.size()];
        // A refusal is a definite answer, so no port is reported as unknown here.
        if (connection.Exchange().LastOutcome() == CommandOutcome::Refused)
            throw CliFailure(kAdapterRefused, "the adapter refused clearing the charges; cleared: " + done);
        // Without a clear answer the command may or may not have taken effect, so the port
        // concerned is named apart from those known to be cleared.
        throw CliFailure(kAdapterRefused, "no clear answer to " + ClearChargeCommand(spoiled) +
                                              PortFaultNote(connection.Exchange()) + "; cleared: " + done +
                                              "; outcome unknown: " + PortName(spoiled));
    }
    PrintCharges(display, options.json);
    return kDone;
}

// Both branches leave the text to print in display.CallLogText, so the output at the end serves
// reading and erasing alike.
int RunRecords(const GlobalOptions& options, bool clear) {
    if (clear) RequireConsent(options.yes, "records --clear");
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    DisplayData display;
    if (!clear) {
        // The text as the adapter sent it, NUL as blank, no breaks put in.
        if (!ReadCallRecords(connection.GetSession(), display, RecordLayout::AsSent))
            throw CliFailure(kAdapterRefused,
                             "the adapter did not answer the record query on " + connection.Port().name);
    } else {
        if (!Confirm(options.yes,
                     "Erase the communication records in the adapter on " + connection.Port().name + "?")) {
            std::cerr << "torvactl: erasing cancelled; nothing sent\n";
            return kDone;
        }
        // Set by the callback once the erasing itself has succeeded, which separates a failed
        // erasing from a failed reading afterwards.
        bool erased = false;
        if (!ClearCallRecords(connection.GetSession(), display, [&erased] { erased = true; })) {
            // Checked before LastOutcome, because after a successful erasing the last exchange is
            // no longer the erasing command.
            if (erased)
                throw CliFailure(kAdapterRefused,
                                 "the records were erased, but the adapter did not answer reading them again");
            if (connection.Exchange().LastOutcome() == CommandOutcome::Refused)
                throw CliFailure(kAdapterRefused, "the adapter refused erasing the records (AT%Z)");
            throw CliFailure(kAdapterRefused, "no clear answer to erasing the records (AT%Z)" +
                                                  PortFaultNote(connection.Exchange()) + "; outcome unknown");
        }
    }
    if (options.json) {
        std::cout << Json{{"records", Latin1ToUtf8(display.CallLogText)}}.dump(2) << '\n';
    } else {
        // Line breaks are kept because they separate the records; other bytes are escaped as
        // EscapeBytes does it.
        std::cout << EscapeBytes(display.CallLogText, LineBreaks::Kept);
        // Adds the final line break only where the text lacks one; an empty text prints nothing at
        // all, not a blank line.
        if (!display.CallLogText.empty() && display.CallLogText.back() != '\n') std::cout << '\n';
    }
    return kDone;
}

}  // namespace torva::cli
