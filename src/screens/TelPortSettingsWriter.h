#pragma once

#include <string>

#include "exchange/CommandExchange.h"
#include "screens/ControlViews.h"
#include "settings/DeviceSettings.h"

namespace torva {

// The set commands of one TEL port (1 or 2), each without its value.
struct TelPortCommands {
    std::string telClass;        // AT$A1= / AT$B1=
    std::string identIncoming;   // AT$A3= / AT$B3=
    std::string volume;          // AT&H1= / AT&H2=
    std::string ringSignal;      // AT$A8= / AT$B8=
    std::string callWaiting;     // AT\T1/2* / AT\T2/2*  (no "=")
    std::string callReject;      // AT\T1/1* / AT\T2/1*  (no "=")
    std::string selfAddress;     // AT#ZA / AT#ZB        (no "=")
};
TelPortCommands TelPortCommandsFor(int telPort);

// The controls of a TEL port settings screen.
class TelPortControls {
public:
    virtual ~TelPortControls() = default;
    virtual const OptionGroupView& TelClass() const = 0;
    virtual const OptionGroupView& IdentIncoming() const = 0;
    virtual const OptionGroupView& Volume() const = 0;
    virtual const OptionGroupView& RingSignal() const = 0;
    virtual const OptionGroupView& CallWaiting() const = 0;
    // Index 0 "no rejection" stands for the value 1, index 1 for 0.
    virtual const OptionGroupView& CallReject() const = 0;
    virtual std::string SelfAddress() const = 0;
    virtual std::string SelfSubaddress() const = 0;
};

// Sends the seven commands of TEL port telPort in their fixed order, each
// value copied into the record just before its command. Stops at the first
// one not acknowledged and returns false.
bool WriteTelPortSettings(int telPort, const TelPortControls& controls, DeviceSettings& settings,
                          CommandExchange& exchange);

}  // namespace torva
