#pragma once

#include <string>
#include <vector>

#include "screens/Binding.h"

namespace torva {

// Row makers for the screen tables, one per kind of row.

inline Binding RegisterRow(BindingKind kind, std::string control, const SettingRegister& setting) {
    Binding row;
    row.kind = kind;
    row.control = std::move(control);
    row.setting = &setting;
    return row;
}

inline Binding OptionRow(std::string group, const SettingRegister& setting) {
    return RegisterRow(BindingKind::OptionIndex, std::move(group), setting);
}

// A list of texts of the screen's own; the value is a text's position.
inline Binding TextListRow(std::string list, std::vector<std::string> items, const SettingRegister& setting) {
    Binding row = RegisterRow(BindingKind::TextListItem, std::move(list), setting);
    row.items = std::move(items);
    return row;
}

// A list of the numbers a user may choose, as the register gives them.
inline Binding NumberListRow(std::string list, const SettingRegister& setting) {
    Binding row = RegisterRow(BindingKind::NumberListItem, std::move(list), setting);
    for (const int number : setting.numbers) row.items.push_back(std::to_string(number));
    return row;
}

// A number typed in a field, from 0 to the register's largest.
inline Binding TypedNumberRow(std::string field, const SettingRegister& setting) {
    Binding row = RegisterRow(BindingKind::NumberFromDigits, std::move(field), setting);
    row.largestNumber = setting.largest;
    return row;
}

inline Binding AddressRow(std::string addressControl, std::string subaddressControl, const SettingRegister& setting) {
    Binding row = RegisterRow(BindingKind::AddressPair, std::move(addressControl), setting);
    row.subaddressControl = std::move(subaddressControl);
    return row;
}

inline Binding CopiedUpFront(Binding row) {
    row.copiedUpFront = true;
    return row;
}

inline Binding SubaddressNeedsAddress(Binding row) {
    row.subaddressNeedsAddress = true;
    return row;
}

// The buttons of an option group that stand for values of a later
// firmware: disabled below it, but not cleared, so an older adapter's
// value stays shown.
inline std::vector<GatedControl> GatedValueButtons(const Binding& row) {
    std::vector<GatedControl> buttons;
    for (const ValueWord& value : row.setting->words)
        if (value.firmware > 0.0f) buttons.push_back({row.control + "(" + std::to_string(value.raw) + ")", false});
    return buttons;
}

// "Text3(1)": a control of an array with its index.
inline std::string Indexed(const char* control, int index) {
    return std::string(control) + "(" + std::to_string(index) + ")";
}

}  // namespace torva
