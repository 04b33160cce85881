/*
 * Carries out the shell's factory reset and its save on exit from the command line. Both commands
 * connect, hand the shell code an object that answers its message boxes, and turn what comes back
 * into printed lines or a CliFailure. When a command did not go through, the exchange's last
 * outcome separates a clear refusal from an unknown result, so nothing else may be sent before it
 * is read.
 */
#include <iostream>

#include "cli/CliFailure.h"
#include "cli/PortFaultNote.h"
#include "cli/Commands.h"
#include "cli/Confirmation.h"
#include "shell/ExitAndReset.h"
#include "shell/Messages.h"

namespace torva::cli {

namespace {

// Stands in for the windows' message boxes: answers every question with
// one answer and counts the error boxes the shell would have shown.
class AnsweringMessages final : public Messages {
public:
    explicit AnsweringMessages(MessageAnswer answer) : answer_(answer) {}
    MessageAnswer Show(const MessageBox& box) override {
        // A box with just an OK button counts as an error report, whatever its text; other boxes
        // get the preset answer.
        if (box.buttons == MessageButtons::Ok) {
            ++errorsShown;
            return MessageAnswer::Ok;
        }
        return answer_;
    }
    int errorsShown = 0;

private:
    MessageAnswer answer_;
};

}  // namespace

int RunReset(const GlobalOptions& options) {
    RequireConsent(options.yes, "reset");
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    // Asked after connecting, so the question can name the port in use. A refusal here ends with
    // kDone, not as a failure.
    if (!Confirm(options.yes, "Reset the adapter on " + connection.Port().name +
                                  " to its factory values? Speed dial, own addresses, forwarding addresses and "
                                  "communication records are kept.")) {
        std::cerr << "torvactl: reset cancelled; nothing sent\n";
        return kDone;
    }
    AnsweringMessages messages(MessageAnswer::Ok);
    // The returned result decides the outcome here; errorsShown is not consulted, unlike in
    // RunSave.
    switch (RunFactoryReset(connection.GetSession(), connection.Settings(), messages)) {
        case FactoryResetResult::Done: break;
        case FactoryResetResult::RefusedOrUnknown:
            // This one result covers two cases. Only a Refused outcome allows the message that
            // nothing was reset; otherwise AT&F may have taken effect.
            if (connection.Exchange().LastOutcome() == CommandOutcome::Refused)
                throw CliFailure(kAdapterRefused, "the adapter refused the factory reset AT&F; nothing was reset");
            throw CliFailure(kAdapterRefused, "no clear answer to the factory reset AT&F" +
                                                  PortFaultNote(connection.Exchange()) + "; outcome unknown");
        case FactoryResetResult::HandshakeFailed:
            throw CliFailure(kAdapterRefused, "the adapter accepted AT&F but did not answer the handshake after it");
        case FactoryResetResult::ReadFailed:
            throw CliFailure(kAdapterRefused, "the adapter was reset but its settings could not be read again");
    }
    std::cout << "sent AT&F\n"
              << "reset done; the adapter answers again and its settings were read\n";
    return kDone;
}

int RunSave(const GlobalOptions& options) {
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    // The exit of the utility with its save question answered Yes.
    AnsweringMessages messages(MessageAnswer::Yes);
    HandleCloseRequest(connection.GetSession(), messages);
    // The count of error boxes is how a failed save is noticed: at 0 the command reports AT$S as
    // sent, above 0 the last outcome picks the message.
    if (messages.errorsShown != 0) {
        if (connection.Exchange().LastOutcome() == CommandOutcome::Refused)
            throw CliFailure(kAdapterRefused, "the adapter refused AT$S; its non-volatile memory keeps what it had");
        throw CliFailure(kAdapterRefused,
                         "no clear answer to AT$S" + PortFaultNote(connection.Exchange()) + "; outcome unknown");
    }
    std::cout << "sent AT$S\n";
    return kDone;
}

}  // namespace torva::cli
