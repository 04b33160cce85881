#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

ScreenTable PortCommonTable() {
    const auto callerId = [](int port) -> NumberField {
        return [port](DeviceSettings& s) -> std::int16_t& { return s.CallerIdNotify[port]; };
    };
    const auto telFlag = [](PerTelPort<std::int16_t> DeviceSettings::*array, int port) -> NumberField {
        return [array, port](DeviceSettings& s) -> std::int16_t& { return (s.*array)[port]; };
    };
    const auto dataFlag = [](std::int16_t DeviceSettings::*flag) -> NumberField {
        return [flag](DeviceSettings& s) -> std::int16_t& { return s.*flag; };
    };
    const auto flag = [](const char* box, const char* field, NumberField number, const char* prefix) {
        return NumberRow(BindingKind::InvertedCheckBox, box, field, std::move(number), prefix);
    };

    ScreenTable table;
    // All three caller-number choices are taken before the first command,
    // so a failure there already leaves them in the record. No "=": the
    // value follows the port digit directly.
    table.rows = {
        CopiedUpFront(OptionRow("Option5", "CallerIdNotify(0)", callerId(0), "ATC0")),
        CopiedUpFront(OptionRow("Option3", "CallerIdNotify(1)", callerId(1), "ATC1")),
        CopiedUpFront(OptionRow("Option4", "CallerIdNotify(2)", callerId(2), "ATC2")),
        flag("Check1(0)", "TelNoSubaddrIncoming(1)", telFlag(&DeviceSettings::TelNoSubaddrIncoming, 1), "AT$A6="),
        flag("Check1(1)", "TelNoSubaddrIncoming(2)", telFlag(&DeviceSettings::TelNoSubaddrIncoming, 2), "AT$B6="),
        flag("Check1(2)", "DataNoSubaddrIncoming", dataFlag(&DeviceSettings::DataNoSubaddrIncoming), "AT$N6="),
        flag("Check2(0)", "TelGlobalIncoming(1)", telFlag(&DeviceSettings::TelGlobalIncoming, 1), "AT$A5="),
        flag("Check2(1)", "TelGlobalIncoming(2)", telFlag(&DeviceSettings::TelGlobalIncoming, 2), "AT$B5="),
        flag("Check2(2)", "DataGlobalIncoming", dataFlag(&DeviceSettings::DataGlobalIncoming), "AT$N5="),
    };
    return table;
}

}  // namespace torva
