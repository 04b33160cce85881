/*
 * Builds a screen's binding table from its window name and looks up list items in such a table.
 */
#include "screens/ScreenTables.h"

namespace torva {

const std::vector<std::string>& SettingsScreenNames() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = {"CommDat", "Ana_A",  "Tan_A",    "Ana_B",
                                                   "Tan_B",   "Data_1", "TEL12Comm"};
    return names;
}

std::optional<ScreenTable> ScreenTableOf(const std::string& windowName) {
    if (windowName == "CommDat") return PortCommonTable();
    if (windowName == "Ana_A") return TelPortTable(1);
    if (windowName == "Ana_B") return TelPortTable(2);
    if (windowName == "TEL12Comm") return TelCommonTable();
    if (windowName == "Data_1") return DataPortTable();
    if (windowName == "Tan_A") return SpeedDialTable(1);
    if (windowName == "Tan_B") return SpeedDialTable(2);
    return std::nullopt;
}

std::vector<std::string> ListItems(const ScreenTable& table, const std::string& list) {
    // The first row with that name decides; an unknown name gives an empty list.
    for (const Binding& row : table.rows)
        if (row.control == list) return row.items;
    return {};
}

}  // namespace torva
