#pragma once

#include "session/Session.h"
#include "settings/DeviceSettings.h"
#include "shell/Messages.h"

namespace torva {

// The close request of the main window. With a working adapter the user is
// asked whether to store the settings in the adapter's non-volatile memory
// ("AT$S"). False when the user cancelled: the window stays, the port stays
// open. True when the program may end; the port is closed by then.
bool HandleCloseRequest(Session& session, Messages& messages);

// The menu's factory reset up to the point where the busy window opens:
// refused with the update-incomplete message while the update is
// incomplete, then the confirmation. True when the reset is to run.
bool ConfirmFactoryReset(const LinkState& link, Messages& messages);

enum class FactoryResetResult {
    Done,              // the settings hold the adapter's values after the reset
    RefusedOrUnknown,  // "AT&F" not acknowledged; port open, settings unchanged. Refused: the
                       // code form is kept. No clear answer, so the outcome is unknown: one
                       // handshake learns echo and code form anew (kept as they were if it fails)
    HandshakeFailed,   // no answer after the reset; port closed
    ReadFailed,        // the settings could not be read again; port closed
};

// The reset exchange the busy window runs: "AT&F" judged in word form, a new
// handshake and a full read, each failure shown with its message. After
// "AT&F" without a clear answer, its one message is followed by a
// handshake that learns the answer form again.
FactoryResetResult RunFactoryReset(Session& session, DeviceSettings& settings, Messages& messages);

}  // namespace torva
