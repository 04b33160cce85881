#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

ScreenTable DataPortTable() {
    ScreenTable table;
    auto& rows = table.rows;

    rows.push_back(TypedNumberRow("Text3", RegisterOf(Field::IdleMinutes)));
    // Buttons 0 and 2 only.
    rows.push_back(OptionRow("Option3", RegisterOf(Field::ErControl)));
    rows.push_back(AddressRow("Text4", "Text2", RegisterOf(Field::SelfAddress, 0)));

    // One group of three buttons stands for two fields, and both are set
    // before the first of their commands.
    rows.push_back(CopiedUpFront(RegisterRow(BindingKind::ThroughputBacp, "Option4", RegisterOf(Field::BacpOn))));
    rows.push_back(CopiedUpFront(RegisterRow(BindingKind::ThroughputBod, "Option4", RegisterOf(Field::ThroughputBod))));
    rows.push_back(OptionRow("Option2", RegisterOf(Field::ResourceBod)));

    // The lists are not numbered in layout order.
    rows.push_back(NumberListRow("Combo1", RegisterOf(Field::LinkAddSeconds)));
    rows.push_back(NumberListRow("Combo3", RegisterOf(Field::LinkDropSeconds)));
    rows.push_back(NumberListRow("Combo2", RegisterOf(Field::LinkAddPercent)));
    rows.push_back(NumberListRow("Combo4", RegisterOf(Field::LinkDropPercent)));

    table.gatedControls = {{"Frame3"}, {"Option2"}, {"Frame4"}, {"Option4"}, {"Frame6"}, {"Frame9"},
                           {"Frame8"}, {"Frame10"}, {"Combo1"}, {"Combo3"},  {"Combo2"}, {"Combo4"},
                           {"Label2"}, {"Label7"},  {"Label4"}, {"Label8"}};
    return table;
}

}  // namespace torva
