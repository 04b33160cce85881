#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/Binding.h"
#include "shell/WindowTable.h"

namespace torva {

// The binding table of each settings screen, rows in the order the
// screen's writer sends their commands.
ScreenTable PortCommonTable();            // CommDat: nine commands
ScreenTable TelPortTable(int telPort);    // Ana_A (1), Ana_B (2): seven commands
ScreenTable TelCommonTable();             // TEL12Comm: two, from firmware 1.2 on thirteen
ScreenTable DataPortTable();              // Data_1: three, from firmware 1.2 on ten
ScreenTable SpeedDialTable(int telPort);  // Tan_A (1), Tan_B (2): twenty commands

// The seven settings screens, in the order of their main-menu buttons'
// numbers.
const std::vector<WindowId>& SettingsScreens();
// The table of a settings screen; nothing for the other windows.
std::optional<ScreenTable> ScreenTableOf(WindowId window);

// The items of a list as its row gives them, so the window shows exactly
// what Load and the writer compare with.
std::vector<std::string> ListItems(const ScreenTable& table, const std::string& list);

}  // namespace torva
