/*
 * Writes one TEL port's settings to the adapter, copying a control into the record and then
 * sending the command built from that field. TelPortCommandsFor supplies the prefixes and
 * WriteTelPortSettings appends the values. Because copying goes step by step, a failed command
 * leaves later fields at their stored values, while its own field already holds the screen's
 * choice.
 */
#include "screens/TelPortSettingsWriter.h"

#include "screens/AddressArgument.h"
#include "screens/OptionGroupRule.h"

namespace torva {

TelPortCommands TelPortCommandsFor(int telPort) {
    // TEL1 is written "A" where the command uses a letter, "1" elsewhere.
    const std::string letter(1, static_cast<char>('A' + telPort - 1));
    const std::string digit = std::to_string(telPort);
    // Port 2 has letter B and digit 2, which gives for example "AT$B1=" and "AT&H2=".
    return {.telClass = "AT$" + letter + "1=",
            .identIncoming = "AT$" + letter + "3=",
            .volume = "AT&H" + digit + "=",
            .ringSignal = "AT$" + letter + "8=",
            .callWaiting = "AT\\T" + digit + "/2*",
            .callReject = "AT\\T" + digit + "/1*",
            .selfAddress = "AT#Z" + letter};
}

bool WriteTelPortSettings(int telPort, const TelPortControls& controls, DeviceSettings& settings,
                          CommandExchange& exchange) {
    const TelPortCommands commands = TelPortCommandsFor(telPort);
    // The value follows the prefix directly in plain decimal, so a prefix must bring its own "="
    // or "*".
    const auto send = [&](const std::string& prefix, std::int16_t value) {
        return exchange.SendCommand(prefix + std::to_string(value));
    };

    CopySelectedIndex(controls.TelClass(), settings.TelClass[telPort]);
    if (!send(commands.telClass, settings.TelClass[telPort])) return false;

    CopySelectedIndex(controls.IdentIncoming(), settings.TelIdentIncoming[telPort]);
    if (!send(commands.identIncoming, settings.TelIdentIncoming[telPort])) return false;

    CopySelectedIndex(controls.Volume(), settings.TelVolume[telPort]);
    if (!send(commands.volume, settings.TelVolume[telPort])) return false;

    CopySelectedIndex(controls.RingSignal(), settings.TelRingSignal[telPort]);
    if (!send(commands.ringSignal, settings.TelRingSignal[telPort])) return false;

    CopySelectedIndex(controls.CallWaiting(), settings.TelCallWaiting[telPort]);
    if (!send(commands.callWaiting, settings.TelCallWaiting[telPort])) return false;

    // Inverted: "no rejection" (index 0) is the value 1. With neither shown
    // (a stored value outside 0..1) the stored value goes back unchanged.
    if (const auto index = FirstSelectedIndex(controls.CallReject()))
        settings.TelCallReject[telPort] = static_cast<std::int16_t>(1 - *index);
    if (!send(commands.callReject, settings.TelCallReject[telPort])) return false;

    // Unlike the button choices above, these are copied without a condition, so whatever the two
    // fields hold replaces the stored pair.
    settings.SelfAddress[telPort] = controls.SelfAddress();
    settings.SelfSubaddress[telPort] = controls.SelfSubaddress();
    // Address and subaddress share one command, so both must be in the record before it is built.
    return exchange.SendCommand(commands.selfAddress +
                                BuildAddressArgument(settings.SelfAddress[telPort], settings.SelfSubaddress[telPort]));
}

}  // namespace torva
