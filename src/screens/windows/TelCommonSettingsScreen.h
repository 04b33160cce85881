#pragma once

#include "screens/windows/SettingsScreen.h"

namespace torva {

// TEL12Comm: the settings both TEL ports share: priority port, power-fail
// ringing, three-party calling, transfer, the talker timer and call
// forwarding with its three entries.
class TelCommonSettingsScreen final : public SettingsScreen {
    Q_OBJECT
public:
    TelCommonSettingsScreen(AppContext& context, QWidget* parentWindow);

private:
    void BuildOptionRows();
    void BuildForwardingGrid();
};

}  // namespace torva
