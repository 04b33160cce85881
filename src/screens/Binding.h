#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screens/ScreenControls.h"
#include "settings/DeviceSettings.h"
#include "settings/SettingRegister.h"

namespace torva {

// How a control stands for its field.
enum class BindingKind {
    OptionIndex,          // option group; the selected button's index is the value
    InvertedOptionIndex,  // two buttons; index 0 stands for 1, index 1 for 0
    InvertedCheckBox,     // checked is 0, unchecked 1
    NumberListItem,       // list of decimal items; the value written as its item
    TextListItem,         // list of texts; the value is the position of its text in `items`
    DigitText,            // a digit text, sent as "#" when empty
    AddressPair,          // address and subaddress fields
    NumberFromDigits,     // a text field holding a number
    ThroughputBacp,       // the throughput group's share of BacpOn: 使用する 0, 使用する（ＢＡＣＰ） 1
    ThroughputBod,        // the throughput group's share of ThroughputBod: 使用しない 0, both others 1
};

// One setting of a screen: its control and its register. The register
// gives the field, the command and the firmware gate, so a row stands on
// its own: Command() gives what the screen sends for whatever the field
// holds, and any front end that sets the field sends exactly the screen's
// command.
struct Binding {
    std::string control;            // "Option9", "Check1(0)", "Combo2"; an address pair's address field
    std::string subaddressControl;  // an address pair's subaddress field
    BindingKind kind = BindingKind::OptionIndex;
    const SettingRegister* setting = nullptr;
    // Copied together with the rows next to it that carry the flag, before
    // the first of their commands goes out.
    bool copiedUpFront = false;
    std::vector<std::string> items;       // a list's items in list order
    std::optional<int> largestNumber;     // NumberFromDigits: above it, or empty, is an input error
    bool subaddressNeedsAddress = false;  // AddressPair: a subaddress alone is an input error

    bool Gated() const { return setting->Gated(); }
    std::string Command(const DeviceSettings& settings) const { return setting->Command(settings); }

    // The field takes the control's value; a control that shows no value
    // (no button, no item, a half-checked box) leaves the field as it is,
    // except where the screen says otherwise (TextListItem gives item 0).
    void CopyFromControls(const ScreenControls& controls, DeviceSettings& settings) const;
    void ShowInControls(const DeviceSettings& settings, ScreenControls& controls) const;
    // The control that gets the focus after "入力ｴﾗｰ", if this row's input is refused.
    std::optional<std::string> InputError(const ScreenControls& controls) const;
};

// A control that Load clears and disables, or only disables, below
// firmware 1.2. Frames and labels are among them.
struct GatedControl {
    std::string name;
    bool cleared = true;
};

// Everything the screen's Load and writer need, in the order of its
// commands; gatedControls in the order Load disables them.
struct ScreenTable {
    std::vector<Binding> rows;
    std::vector<GatedControl> gatedControls;
};

}  // namespace torva
