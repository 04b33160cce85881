/*
 * Fills a screen's controls from the settings record and locks the gated ones on older firmware.
 */
#include "screens/ScreenLoad.h"

namespace torva {

void LoadScreen(const ScreenTable& table, const DeviceSettings& settings, ScreenControls& controls) {
    const bool extended = HasExtendedSettings(settings);
    for (const Binding& row : table.rows)
        if (row.setting->ExistsOn(settings)) row.ShowInControls(settings, controls);
    if (extended) return;
    // Runs after the rows are shown, so clearing has the last word.
    for (const GatedControl& gated : table.gatedControls) {
        if (gated.cleared) controls.Clear(gated.name);
        controls.Disable(gated.name);
    }
}

}  // namespace torva
