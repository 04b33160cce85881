#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

// Forwarding entries 1..3 stand in the screen's rows 0..2 and carry the
// command digits 0..2.
ScreenTable TelCommonTable() {
    ScreenTable table;
    auto& rows = table.rows;
    rows.push_back(OptionRow("Option1", "PowerFailRing", NumberOf(&DeviceSettings::PowerFailRing), "AT$D2="));
    rows.push_back(OptionRow("Option2", "PriorityPort", NumberOf(&DeviceSettings::PriorityPort), "AT$D3="));
    rows.push_back(
        Gated(OptionRow("Option3", "ThreeWayCall", NumberOf(&DeviceSettings::ThreeWayCall), "AT$D5=")));
    rows.push_back(
        Gated(OptionRow("Option4", "TransferInCall", NumberOf(&DeviceSettings::TransferInCall), "AT$D6=")));
    // The timer goes out before forwarding itself, unlike the read order.
    rows.push_back(Gated(ListRow(BindingKind::NumberListItem, "Combo1", {"2", "3", "4", "5", "6", "7", "8", "9"},
                                 "TalkerSwitchSeconds", NumberOf(&DeviceSettings::TalkerSwitchSeconds), "AT$D8=")));
    rows.push_back(Gated(OptionRow("Option5", "CallForward", NumberOf(&DeviceSettings::CallForward), "AT$D7=")));
    rows.push_back(Gated(ListRow(BindingKind::TextListItem, "Combo2",
                                 {"転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし", "転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし",
                                  "転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり", "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり",
                                  "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり"},
                                 "ForwardAnnounce", NumberOf(&DeviceSettings::ForwardAnnounce), "AT$Z5=")));
    // Destinations before sources, unlike the read order.
    for (int row = 0; row < kForwardEntries; ++row) {
        const int entry = row + 1;
        rows.push_back(Gated(DigitTextRow(
            Indexed("Text5", row), Indexed("ForwardTarget", entry),
            [entry](DeviceSettings& s) -> std::string& { return s.ForwardTarget[entry]; },
            "AT$Y" + std::to_string(row) + "=")));
    }
    for (int row = 0; row < kForwardEntries; ++row) {
        const int entry = row + 1;
        Binding source = Gated(AddressRow(
            Indexed("Text3", row), Indexed("Text4", row), Indexed("ForwardSource", entry),
            [entry](DeviceSettings& s) -> std::string& { return s.ForwardSource[entry].Address; },
            [entry](DeviceSettings& s) -> std::string& { return s.ForwardSource[entry].Subaddress; },
            "AT$Z" + std::to_string(row) + "="));
        source.subaddressNeedsAddress = true;
        rows.push_back(std::move(source));
    }

    // Below firmware 1.2 only the priority port and the power-fail ringing
    // stay usable.
    table.gatedControls = {{"Frame1"}, {"Option3"}, {"Frame2"}, {"Option4"}, {"Frame6"}, {"Option5"},
                           {"Frame7"}, {"Combo2"},  {"Frame9"}, {"Label2"},  {"Label3"}, {"Label4"},
                           {"Label5"}, {"Label6"}};
    for (const char* array : {"Text3", "Text4"})
        for (int row = 0; row < kForwardEntries; ++row) table.gatedControls.push_back({Indexed(array, row)});
    table.gatedControls.push_back({"Label7"});
    for (int row = 0; row < kForwardEntries; ++row) table.gatedControls.push_back({Indexed("Text5", row)});
    for (const char* name : {"Frame4", "Combo1", "Label1"}) table.gatedControls.push_back({name});
    return table;
}

}  // namespace torva
