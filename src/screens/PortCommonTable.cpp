#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

ScreenTable PortCommonTable() {
    const auto flag = [](const char* box, Field field, int port = 0) {
        return RegisterRow(BindingKind::InvertedCheckBox, box, RegisterOf(field, port));
    };
    const auto callerId = [](const char* group, int port) {
        return CopiedUpFront(OptionRow(group, RegisterOf(Field::CallerIdNotify, port)));
    };

    ScreenTable table;
    // All three caller-number choices are taken before the first command,
    // so a failure there already leaves them in the record.
    table.rows = {
        callerId("Option5", 0),
        callerId("Option3", 1),
        callerId("Option4", 2),
        flag("Check1(0)", Field::TelNoSubaddrIncoming, 1),
        flag("Check1(1)", Field::TelNoSubaddrIncoming, 2),
        flag("Check1(2)", Field::DataNoSubaddrIncoming),
        flag("Check2(0)", Field::TelGlobalIncoming, 1),
        flag("Check2(1)", Field::TelGlobalIncoming, 2),
        flag("Check2(2)", Field::DataGlobalIncoming),
    };
    return table;
}

}  // namespace torva
