#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/Binding.h"

namespace torva {

// The binding table of each settings screen, rows in the order the
// screen's writer sends their commands.
ScreenTable PortCommonTable();            // CommDat: nine commands
ScreenTable TelPortTable(int telPort);    // Ana_A (1), Ana_B (2): seven commands
ScreenTable TelCommonTable();             // TEL12Comm: two, from firmware 1.2 on thirteen
ScreenTable DataPortTable();              // Data_1: three, from firmware 1.2 on ten
ScreenTable SpeedDialTable(int telPort);  // Tan_A (1), Tan_B (2): twenty commands

// The seven settings screens by window name, in the main menu's order.
const std::vector<std::string>& SettingsScreenNames();
// The table of the screen with that window name; nothing for other names.
std::optional<ScreenTable> ScreenTableOf(const std::string& windowName);

// The items of a list as its row gives them, so the window shows exactly
// what Load and the writer compare with.
std::vector<std::string> ListItems(const ScreenTable& table, const std::string& list);

}  // namespace torva
