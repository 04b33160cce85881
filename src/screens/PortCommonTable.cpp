#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

ScreenTable PortCommonTable() {
    const auto callerId = [](int port) { return NumberOf(&DeviceSettings::CallerIdNotify, port); };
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
        flag("Check1(0)", "TelNoSubaddrIncoming(1)", NumberOf(&DeviceSettings::TelNoSubaddrIncoming, 1), "AT$A6="),
        flag("Check1(1)", "TelNoSubaddrIncoming(2)", NumberOf(&DeviceSettings::TelNoSubaddrIncoming, 2), "AT$B6="),
        flag("Check1(2)", "DataNoSubaddrIncoming", NumberOf(&DeviceSettings::DataNoSubaddrIncoming), "AT$N6="),
        flag("Check2(0)", "TelGlobalIncoming(1)", NumberOf(&DeviceSettings::TelGlobalIncoming, 1), "AT$A5="),
        flag("Check2(1)", "TelGlobalIncoming(2)", NumberOf(&DeviceSettings::TelGlobalIncoming, 2), "AT$B5="),
        flag("Check2(2)", "DataGlobalIncoming", NumberOf(&DeviceSettings::DataGlobalIncoming), "AT$N5="),
    };
    return table;
}

}  // namespace torva
