#pragma once

#include "exchange/CommandExchange.h"
#include "exchange/LinkState.h"
#include "serial/SerialLink.h"
#include "session/Session.h"
#include "settings/DeviceSettings.h"
#include "shell/Messages.h"

namespace torva {

// The program-wide records and services, handed to every window. They live
// from start to exit; a window keeps only this reference. The link, its
// state and the exchange are the session's own.
struct AppContext {
    AppContext(Session& session, DeviceSettings& settings, DisplayData& display, Messages& messages)
        : session(session),
          link(session.State()),
          settings(settings),
          display(display),
          serial(session.Serial()),
          exchange(session.Exchange()),
          messages(messages) {}

    Session& session;
    LinkState& link;
    DeviceSettings& settings;
    DisplayData& display;
    SerialLink& serial;
    CommandExchange& exchange;
    Messages& messages;
};

}  // namespace torva
