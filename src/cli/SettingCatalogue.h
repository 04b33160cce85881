#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "screens/Binding.h"
#include "settings/DeviceSettings.h"
#include "settings/SettingRegister.h"
#include "shell/WindowTable.h"

namespace torva::cli {

// A value as torvactl shows and takes it: a word or digit text, a switch,
// or a number. A choice the adapter holds outside its words is shown as
// the adapter's own number.
using SettingValue = std::variant<std::string, bool, long>;

// A word of a choice: the adapter's number it stands for, from which
// firmware it exists, what it means.
using ChoiceWord = ValueWord;

// One setting of the adapter under a stable, documented name, read off its
// register (name, meaning, words, range, firmware gate) and bound to the
// row of the settings screen that edits it, which sends the register's
// command and gives the screen's checks. Inverted switches read as what
// they mean, choices as words.
struct SettingDefinition {
    std::string name;
    WindowId screen{};                    // the window whose table holds the rows
    std::vector<const Binding*> rows;     // the rows that carry it, in sending order
    bool subaddressNeedsAddress = false;  // its row refuses a subaddress alone
    // Its register's kind, never None or Address: an address is named as
    // two Digits settings.
    ValueKind kind = ValueKind::Choice;
    std::string meaning;
    float firmware = 0.0f;  // 0: every firmware; else from this version on

    std::vector<ChoiceWord> choices;  // Choice
    std::vector<int> numbers;         // Number: the allowed values in order...
    int minimum = 0, maximum = 0;     // ...or, when empty, this range
    std::size_t maxDigits = 0;        // Digits

    // The adapter's own value(s) as they stand in DeviceSettings.
    std::function<std::string(const DeviceSettings&)> rawText;
    std::function<SettingValue(const DeviceSettings&)> read;
    // Stores a value that Check has accepted.
    std::function<void(DeviceSettings&, const SettingValue&)> write;
    // The name that goes out in the same command (an address and its
    // subaddress); empty when none.
    std::string partner;
    bool isSubaddress = false;
};

// Every setting, screen by screen in the main menu's order, each screen's
// in the order of its commands.
const std::vector<SettingDefinition>& SettingCatalogue();

// The group name of a port as the adapter numbers them: 0 "data", 1 "tel1",
// 2 "tel2".
std::string PortName(int portIndex);

// The setting of that exact name, or nothing.
const SettingDefinition* FindSetting(const std::string& name);

// The settings a name selects: the exact name, or every setting under a
// group prefix ("tel1", "speed-dial.tel2"). Empty for an unknown name.
std::vector<const SettingDefinition*> SelectSettings(const std::string& nameOrGroup);

}  // namespace torva::cli
