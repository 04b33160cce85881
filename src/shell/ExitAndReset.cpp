#include "shell/ExitAndReset.h"

#include "exchange/Handshake.h"
#include "settings/ReadAllSettings.h"

namespace torva {

bool HandleCloseRequest(CommandExchange& exchange, Messages& messages) {
    if (exchange.State().DeviceMode == LinkState::Normal) {
        switch (AskSaveSettings(messages)) {
            case MessageAnswer::Yes:
                if (!exchange.SendCommand("AT$S")) ShowAtCommandError(messages);
                break;
            case MessageAnswer::No: break;
            default: return false;  // Cancel, Esc or the box's close button
        }
    }
    exchange.Serial().ClosePort();
    return true;
}

bool ConfirmFactoryReset(const LinkState& link, Messages& messages) {
    if (link.DeviceMode == LinkState::UpdateIncomplete) {
        ShowUpdateIncomplete(messages);
        return false;
    }
    return AskFactoryReset(messages) == MessageAnswer::Ok;
}

FactoryResetResult RunFactoryReset(CommandExchange& exchange, DeviceSettings& settings, Messages& messages) {
    LinkState& link = exchange.State();
    // The adapter acknowledges the reset in word form, whatever form it used before.
    link.VerboseCodes = true;
    if (!exchange.SendCommand("AT&F")) {
        ShowAtCommandError(messages);
        return FactoryResetResult::CommandRefused;
    }
    if (!Handshake(exchange.Serial(), link)) {
        ShowAtCommandError(messages);
        exchange.Serial().ClosePort();
        return FactoryResetResult::HandshakeFailed;
    }
    if (!ReadAllSettings(exchange, settings)) {
        ShowDataInitError(messages);
        exchange.Serial().ClosePort();
        return FactoryResetResult::ReadFailed;
    }
    return FactoryResetResult::Done;
}

}  // namespace torva
