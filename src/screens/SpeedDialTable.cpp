#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

ScreenTable SpeedDialTable(int telPort) {
    ScreenTable table;
    for (int entry = 0; entry < kSpeedDialEntries; ++entry) {
        // The entry number always has two digits: AT&Z105=.
        const std::string number = (entry < 10 ? "0" : "") + std::to_string(entry);
        Binding row = AddressRow(
            Indexed("Text1", entry), Indexed("Text2", entry),
            "SpeedDial(" + std::to_string(telPort) + "," + std::to_string(entry) + ")",
            [telPort, entry](DeviceSettings& s) -> std::string& { return s.SpeedDial[telPort][entry].Address; },
            [telPort, entry](DeviceSettings& s) -> std::string& { return s.SpeedDial[telPort][entry].Subaddress; },
            "AT&Z" + std::to_string(telPort) + number + "=");
        row.subaddressNeedsAddress = true;
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace torva
