#pragma once

#include "screens/TelPortSettingsWriter.h"
#include "screens/windows/RadioButtonGroup.h"
#include "screens/windows/SettingsScreen.h"

namespace torva {

class DigitLineEdit;

// Ana_A (TEL1) and Ana_B (TEL2): one TEL port's class, distinctive
// incoming, volume, ring signal, call waiting, call rejection and own
// address.
class TelPortSettingsScreen final : public SettingsScreen, private TelPortControls {
    Q_OBJECT
public:
    TelPortSettingsScreen(int telPort, AppContext& context, QWidget* parentWindow);

private:
    void BuildLeftColumn();
    void BuildRightColumn();
    void Load();
    bool WriteSettings() override;

    const OptionGroupView& TelClass() const override { return telClass_; }
    const OptionGroupView& IdentIncoming() const override { return identIncoming_; }
    const OptionGroupView& Volume() const override { return volume_; }
    const OptionGroupView& RingSignal() const override { return ringSignal_; }
    const OptionGroupView& CallWaiting() const override { return callWaiting_; }
    const OptionGroupView& CallReject() const override { return callReject_; }
    std::string SelfAddress() const override;
    std::string SelfSubaddress() const override;

    const int telPort_;
    RadioButtonGroup telClass_{"Option9", 3};
    RadioButtonGroup callReject_{"Option2", 2};
    RadioButtonGroup identIncoming_{"Option13", 2};
    RadioButtonGroup callWaiting_{"Option1", 3};
    RadioButtonGroup ringSignal_{"Option19", 2};
    RadioButtonGroup volume_{"Option6", 2};
    DigitLineEdit* address_ = nullptr;
    DigitLineEdit* subaddress_ = nullptr;
};

}  // namespace torva
