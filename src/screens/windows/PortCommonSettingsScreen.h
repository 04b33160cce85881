#pragma once

#include <array>

#include "screens/PortCommonSettingsWriter.h"
#include "screens/windows/RadioButtonGroup.h"
#include "screens/windows/SettingsScreen.h"

namespace torva {

class InvertedFlagCheckBox;

// CommDat: caller number notification and the two incoming selections of
// all three ports.
class PortCommonSettingsScreen final : public SettingsScreen, private PortCommonControls {
    Q_OBJECT
public:
    PortCommonSettingsScreen(AppContext& context, QWidget* parentWindow);

private:
    void BuildCallerIdFrames();
    void BuildIncomingFrames();
    void Load();
    bool WriteSettings() override;

    const OptionGroupView& CallerIdNotify(int portIndex) const override;
    const CheckBoxView& NoSubaddrIncoming(int portIndex) const override;
    const CheckBoxView& GlobalIncoming(int portIndex) const override;

    // By port index: 0 data port (Option5), 1 TEL1 (Option3), 2 TEL2 (Option4).
    std::array<RadioButtonGroup, 3> callerId_;
    std::array<InvertedFlagCheckBox*, 3> noSubaddr_{};  // Check1: TEL1, TEL2, data port from the top
    std::array<InvertedFlagCheckBox*, 3> global_{};     // Check2: likewise
};

}  // namespace torva
