#pragma once

#include "screens/windows/SettingsScreen.h"

namespace torva {

// Data_1: the data port's watch time, ER signal control, own address and
// bandwidth on demand.
class DataPortSettingsScreen final : public SettingsScreen {
    Q_OBJECT
public:
    DataPortSettingsScreen(AppContext& context, QWidget* parentWindow);

private:
    void BuildLeftColumn();
    void BuildRightColumn();
    void BuildAddressFrame();
};

}  // namespace torva
