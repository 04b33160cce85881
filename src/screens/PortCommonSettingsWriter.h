#pragma once

#include "exchange/CommandExchange.h"
#include "screens/ControlViews.h"
#include "settings/DeviceSettings.h"

namespace torva {

// The controls of the port common settings screen, by port index
// (0 data port, 1 TEL1, 2 TEL2).
class PortCommonControls {
public:
    virtual ~PortCommonControls() = default;
    virtual const OptionGroupView& CallerIdNotify(int portIndex) const = 0;
    virtual const CheckBoxView& NoSubaddrIncoming(int portIndex) const = 0;
    virtual const CheckBoxView& GlobalIncoming(int portIndex) const = 0;
};

// Sends the nine commands of the screen: the caller number notification of
// the data port, TEL1 and TEL2, then the no-subaddress and the global
// incoming flags of TEL1, TEL2 and the data port. Stops at the first one not
// acknowledged and returns false.
bool WritePortCommonSettings(const PortCommonControls& controls, DeviceSettings& settings,
                             CommandExchange& exchange);

}  // namespace torva
