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

namespace {

// One handshake learns the adapter's echo and result-code form again; only
// its success changes them, a failed one leaves the link as it was. The
// mode stays whatever the handshake finds: the save question at exit
// depends on it.
void RelearnAnswerForm(SerialLink& serial, LinkState& link) {
    const LinkState before = link;
    if (!Handshake(serial, link)) link = before;
    link.DeviceMode = before.DeviceMode;
}

}  // namespace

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
        // Any other failure leaves it open whether the adapter reset, and
        // with it its echo and code form: they are learnt anew.
        const bool refused = exchange.LastOutcome() == CommandOutcome::Refused;
        if (refused) link.VerboseCodes = codesBefore;
        ShowAtCommandError(messages);
        if (!refused) RelearnAnswerForm(serial, link);
        return FactoryResetResult::RefusedOrUnknown;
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
