#include "shell/ExitAndReset.h"

#include "exchange/Handshake.h"
#include "settings/ReadAllSettings.h"

namespace torva {

bool HandleCloseRequest(Session& session, Messages& messages) {
    if (session.State().DeviceMode == LinkState::Normal) {
        switch (AskSaveSettings(messages)) {
            case MessageAnswer::Yes:
                if (!session.Exchange().SendCommand("AT$S")) ShowAtCommandError(messages);
                break;
            case MessageAnswer::No: break;
            default: return false;  // Cancel, Esc or the box's close button
        }
    }
    session.Serial().ClosePort();
    return true;
}

bool ConfirmFactoryReset(const LinkState& link, Messages& messages) {
    if (link.DeviceMode == LinkState::UpdateIncomplete) {
        ShowUpdateIncomplete(messages);
        return false;
    }
    return AskFactoryReset(messages) == MessageAnswer::Ok;
}

FactoryResetResult RunFactoryReset(Session& session, DeviceSettings& settings, Messages& messages) {
    LinkState& link = session.State();
    SerialLink& serial = session.Serial();
    CommandExchange& exchange = session.Exchange();
    // The adapter acknowledges the reset in word form, whatever form it used before.
    const bool codesBefore = link.VerboseCodes;
    link.VerboseCodes = true;
    if (!exchange.SendCommand("AT&F")) {
        // Refused: the adapter keeps its settings, its result-code form
        // included, so later commands are judged in the form it still uses.
        // Any other failure leaves it open whether the adapter reset; one
        // that did answers in words from now on, so the word form stays.
        if (exchange.LastOutcome() == CommandOutcome::Refused) link.VerboseCodes = codesBefore;
        ShowAtCommandError(messages);
        return FactoryResetResult::CommandRefused;
    }
    if (!Handshake(serial, link)) {
        ShowAtCommandError(messages);
        serial.ClosePort();
        return FactoryResetResult::HandshakeFailed;
    }
    if (!ReadAllSettings(exchange, settings)) {
        ShowDataInitError(messages);
        serial.ClosePort();
        return FactoryResetResult::ReadFailed;
    }
    return FactoryResetResult::Done;
}

}  // namespace torva
