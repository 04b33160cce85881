#pragma once

#include "screens/windows/SettingsScreen.h"

namespace torva {

// CommDat: caller number notification and the two incoming selections of
// all three ports.
class PortCommonSettingsScreen final : public SettingsScreen {
    Q_OBJECT
public:
    PortCommonSettingsScreen(AppContext& context, QWidget* parentWindow);

private:
    void BuildCallerIdFrames();
    void BuildIncomingFrames();
};

}  // namespace torva
