#pragma once

#include <array>

#include "display/ChargeCommands.h"
#include "display/windows/DisplayWindow.h"

class QLineEdit;
class QPushButton;

namespace torva {

// Kakin: each port's last and accumulated charge as the adapter sent them,
// and the total; "クリア" resets the accumulated charges in the adapter.
class ChargesScreen final : public DisplayWindow {
    Q_OBJECT
public:
    ChargesScreen(AppContext& context, QWidget* parentWindow);

    void Load() override;

private:
    void Clear();
    void ShowGroup(ChargeGroup group);
    void ShowClearedCharge(int port);
    void SetControlsEnabled(bool enabled);

    // By port index (0 data port, 1 TEL1, 2 TEL2), whatever their names.
    std::array<QLineEdit*, 3> lastBoxes_{};
    std::array<QLineEdit*, 3> totalBoxes_{};
    QLineEdit* sumBox_;
    QPushButton* clear_;
    QPushButton* back_;
};

}  // namespace torva
