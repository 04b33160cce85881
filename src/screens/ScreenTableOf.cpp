#include "screens/ScreenTables.h"

namespace torva {

const std::vector<WindowId>& SettingsScreens() {
    static const std::vector<WindowId> screens = [] {
        std::vector<WindowId> withTables;
        for (const WindowRow& row : MainMenuWindows())
            if (ScreenTableOf(row.id)) withTables.push_back(row.id);
        return withTables;
    }();
    return screens;
}

std::optional<ScreenTable> ScreenTableOf(WindowId window) {
    switch (window) {
        case WindowId::CommDat: return PortCommonTable();
        case WindowId::Ana_A: return TelPortTable(1);
        case WindowId::Ana_B: return TelPortTable(2);
        case WindowId::TEL12Comm: return TelCommonTable();
        case WindowId::Data_1: return DataPortTable();
        case WindowId::Tan_A: return SpeedDialTable(1);
        case WindowId::Tan_B: return SpeedDialTable(2);
        case WindowId::Main:
        case WindowId::KIDOU:
        case WindowId::ComSel:
        case WindowId::INITIAL:
        case WindowId::Dsp_Main:
        case WindowId::Dsp_Inf:
        case WindowId::Kakin:
        case WindowId::Kousin:
        case WindowId::DLOAD:
        case WindowId::DL_EXE: return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::string> ListItems(const ScreenTable& table, const std::string& list) {
    // The first row with that name decides; an unknown name gives an empty list.
    for (const Binding& row : table.rows)
        if (row.control == list) return row.items;
    return {};
}

}  // namespace torva
