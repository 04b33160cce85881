#pragma once

#include "exchange/CommandExchange.h"
#include "exchange/LinkState.h"
#include "serial/SerialLink.h"
#include "settings/DeviceSettings.h"
#include "shell/Messages.h"

namespace torva {

// The program-wide records and services, handed to every window. They live
// from start to exit; a window keeps only this reference.
struct AppContext {
    LinkState& link;
    DeviceSettings& settings;
    DisplayData& display;
    SerialLink& serial;
    CommandExchange& exchange;
    Messages& messages;
};

}  // namespace torva
