/*
 * Walks a screen's rows, moving control values into the settings record and sending the commands
 * built from it.
 */
#include "screens/ScreenWriter.h"

namespace torva {

bool WriteScreenSettings(const ScreenTable& table, const ScreenControls& controls, DeviceSettings& settings,
                         CommandExchange& exchange) {
    const std::vector<Binding>& rows = table.rows;
    std::size_t copiedUpTo = 0;  // rows before this one hold the screen's value already
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].setting->ExistsOn(settings)) continue;
        if (i >= copiedUpTo) {
            std::size_t end = i + 1;
            // With rows 0 to 2 flagged, end becomes 3 at row 0: all three are copied there, and
            // rows 1 and 2 then only send.
            if (rows[i].copiedUpFront)
                while (end < rows.size() && rows[end].copiedUpFront) ++end;
            for (std::size_t k = i; k < end; ++k) rows[k].CopyFromControls(controls, settings);
            copiedUpTo = end;
        }
        if (!exchange.SendCommand(rows[i].Command(settings))) return false;
    }
    return true;
}

}  // namespace torva
