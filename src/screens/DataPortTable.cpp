#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

namespace {

constexpr int kLargestIdleMinutes = 10;

}  // namespace

ScreenTable DataPortTable() {
    ScreenTable table;
    auto& rows = table.rows;

    Binding minutes = NumberRow(BindingKind::NumberFromDigits, "Text3", "IdleMinutes",
                                NumberOf(&DeviceSettings::IdleMinutes), "AT$N9=");
    minutes.largestNumber = kLargestIdleMinutes;
    rows.push_back(std::move(minutes));
    // Buttons 0 and 2 only; no "=" before the value.
    rows.push_back(OptionRow("Option3", "ErControl", NumberOf(&DeviceSettings::ErControl), "AT&D"));
    rows.push_back(AddressRow(
        "Text4", "Text2", "SelfAddress(0)", [](DeviceSettings& s) -> std::string& { return s.SelfAddress[0]; },
        [](DeviceSettings& s) -> std::string& { return s.SelfSubaddress[0]; }, "AT#Z"));

    // One group of three buttons stands for two fields, and both are set
    // before the first of their commands.
    rows.push_back(Gated(CopiedUpFront(
        NumberRow(BindingKind::ThroughputBacp, "Option4", "BacpOn", NumberOf(&DeviceSettings::BacpOn), "AT$M1="))));
    rows.push_back(Gated(CopiedUpFront(NumberRow(BindingKind::ThroughputBod, "Option4", "ThroughputBod",
                                                 NumberOf(&DeviceSettings::ThroughputBod), "AT$M3="))));
    rows.push_back(Gated(OptionRow("Option2", "ResourceBod", NumberOf(&DeviceSettings::ResourceBod), "AT$M2=")));

    // The lists are not numbered in layout order.
    const std::vector<std::string> seconds = {"10", "20", "30", "40", "50", "60"};
    const auto list = [](const char* combo, std::vector<std::string> items, const char* field, NumberField number,
                         const char* prefix) {
        return Gated(ListRow(BindingKind::NumberListItem, combo, std::move(items), field, std::move(number), prefix));
    };
    rows.push_back(list("Combo1", seconds, "LinkAddSeconds", NumberOf(&DeviceSettings::LinkAddSeconds), "AT$M4="));
    rows.push_back(list("Combo3", seconds, "LinkDropSeconds", NumberOf(&DeviceSettings::LinkDropSeconds), "AT$M5="));
    rows.push_back(list("Combo2", {"60", "70", "80", "90"}, "LinkAddPercent", NumberOf(&DeviceSettings::LinkAddPercent),
                        "AT$M6="));
    rows.push_back(list("Combo4", {"10", "20", "30", "40"}, "LinkDropPercent",
                        NumberOf(&DeviceSettings::LinkDropPercent), "AT$M7="));

    table.gatedControls = {{"Frame3"}, {"Option2"}, {"Frame4"}, {"Option4"}, {"Frame6"}, {"Frame9"},
                           {"Frame8"}, {"Frame10"}, {"Combo1"}, {"Combo3"}, {"Combo2"}, {"Combo4"},
                           {"Label2"}, {"Label7"},  {"Label4"}, {"Label8"}};
    return table;
}

}  // namespace torva
