/*
 * Lays out the rows of the TEL common screen, then the controls to lock below firmware 1.2.
 * LoadScreen, FindInputError and WriteScreenSettings walk the same rows, so moving a row changes
 * both the command sequence and which input error is reported first.
 */
#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

// Forwarding entries 1..3 stand in the screen's rows 0..2.
ScreenTable TelCommonTable() {
    ScreenTable table;
    auto& rows = table.rows;
    rows.push_back(OptionRow("Option1", RegisterOf(Field::PowerFailRing)));
    rows.push_back(OptionRow("Option2", RegisterOf(Field::PriorityPort)));
    rows.push_back(OptionRow("Option3", RegisterOf(Field::ThreeWayCall)));
    rows.push_back(OptionRow("Option4", RegisterOf(Field::TransferInCall)));
    // The timer goes out before forwarding itself, unlike the read order.
    rows.push_back(NumberListRow("Combo1", RegisterOf(Field::TalkerSwitchSeconds)));
    rows.push_back(OptionRow("Option5", RegisterOf(Field::CallForward)));
    // The value is a text's position, so the third text stands for 2; reordering the texts changes
    // the meaning of values already stored.
    rows.push_back(TextListRow("Combo2",
                               {"転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし", "転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし",
                                "転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり", "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり",
                                "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり"},
                               RegisterOf(Field::ForwardAnnounce)));
    // Destinations before sources, unlike the read order.
    for (int row = 0; row < kForwardEntries; ++row)
        rows.push_back(
            RegisterRow(BindingKind::DigitText, Indexed("Text5", row), RegisterOf(Field::ForwardTarget, row + 1)));
    // Row 0 pairs Text3(0) with Text4(0) and takes forwarding entry 1, hence the row + 1.
    for (int row = 0; row < kForwardEntries; ++row)
        rows.push_back(SubaddressNeedsAddress(
            AddressRow(Indexed("Text3", row), Indexed("Text4", row), RegisterOf(Field::ForwardSource, row + 1))));

    // Below firmware 1.2 only the priority port and the power-fail ringing
    // stay usable.
    table.gatedControls = {{"Frame1"}, {"Option3"}, {"Frame2"}, {"Option4"}, {"Frame6"}, {"Option5"}, {"Frame7"},
                           {"Combo2"}, {"Frame9"},  {"Label2"}, {"Label3"},  {"Label4"}, {"Label5"},  {"Label6"}};
    // The array name is the outer loop, so the Text3 fields are locked before the Text4 fields.
    for (const char* array : {"Text3", "Text4"})
        for (int row = 0; row < kForwardEntries; ++row) table.gatedControls.push_back({Indexed(array, row)});
    table.gatedControls.push_back({"Label7"});
    for (int row = 0; row < kForwardEntries; ++row) table.gatedControls.push_back({Indexed("Text5", row)});
    // With cleared left at its default of true, Combo1 is emptied as well as disabled.
    for (const char* name : {"Frame4", "Combo1", "Label1"}) table.gatedControls.push_back({name});
    return table;
}

}  // namespace torva
