#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"
#include "settings/TelPortLetter.h"

namespace torva {

ScreenTable TelPortTable(int telPort) {
    // TEL1 is written "A" where a command uses a letter, "1" elsewhere.
    const std::string letter(1, TelPortLetter(telPort));
    const std::string digit = std::to_string(telPort);
    const auto of = [telPort](PerTelPort<std::int16_t> DeviceSettings::*array) { return NumberOf(array, telPort); };
    const auto own = [telPort](PerPortIndex<std::string> DeviceSettings::*array) -> TextField {
        return [array, telPort](DeviceSettings& s) -> std::string& { return (s.*array)[telPort]; };
    };

    ScreenTable table;
    table.rows = {
        OptionRow("Option9", Indexed("TelClass", telPort), of(&DeviceSettings::TelClass), "AT$" + letter + "1="),
        OptionRow("Option13", Indexed("TelIdentIncoming", telPort), of(&DeviceSettings::TelIdentIncoming),
                  "AT$" + letter + "3="),
        OptionRow("Option6", Indexed("TelVolume", telPort), of(&DeviceSettings::TelVolume), "AT&H" + digit + "="),
        OptionRow("Option19", Indexed("TelRingSignal", telPort), of(&DeviceSettings::TelRingSignal),
                  "AT$" + letter + "8="),
        OptionRow("Option1", Indexed("TelCallWaiting", telPort), of(&DeviceSettings::TelCallWaiting),
                  "AT\\T" + digit + "/2*"),
        // "しない" (index 0) means calls are not rejected: the value 1.
        NumberRow(BindingKind::InvertedOptionIndex, "Option2", Indexed("TelCallReject", telPort),
                  of(&DeviceSettings::TelCallReject), "AT\\T" + digit + "/1*"),
        AddressRow("Text1", "Text2", Indexed("SelfAddress", telPort), own(&DeviceSettings::SelfAddress),
                   own(&DeviceSettings::SelfSubaddress), "AT#Z" + letter),
    };
    // The network's call waiting exists from firmware 1.2 on; an older
    // adapter's value stays shown, but cannot be chosen.
    table.gatedControls = {{"Option1(2)", false}};
    return table;
}

}  // namespace torva
