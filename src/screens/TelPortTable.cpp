#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

ScreenTable TelPortTable(int telPort) {
    const auto of = [telPort](Field field) -> const SettingRegister& { return RegisterOf(field, telPort); };
    const Binding callWaiting = OptionRow("Option1", of(Field::TelCallWaiting));

    ScreenTable table;
    table.rows = {
        OptionRow("Option9", of(Field::TelClass)),
        OptionRow("Option13", of(Field::TelIdentIncoming)),
        OptionRow("Option6", of(Field::TelVolume)),
        OptionRow("Option19", of(Field::TelRingSignal)),
        callWaiting,
        // "しない" (index 0) means calls are not rejected: the value 1.
        RegisterRow(BindingKind::InvertedOptionIndex, "Option2", of(Field::TelCallReject)),
        AddressRow("Text1", "Text2", of(Field::SelfAddress)),
    };
    // The network's call waiting exists from a later firmware on; an older
    // adapter's value stays shown, but cannot be chosen.
    table.gatedControls = GatedValueButtons(callWaiting);
    return table;
}

}  // namespace torva
