#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/Binding.h"

namespace torva {

// Row makers for the screen tables, one per kind of row.

// A number of the record, or one element of an array of numbers.
inline NumberField NumberOf(std::int16_t DeviceSettings::*field) {
    return [field](DeviceSettings& s) -> std::int16_t& { return s.*field; };
}

template <std::size_t N>
NumberField NumberOf(std::array<std::int16_t, N> DeviceSettings::*array, int index) {
    return [array, index](DeviceSettings& s) -> std::int16_t& { return (s.*array)[index]; };
}

inline Binding NumberRow(BindingKind kind, std::string control, std::string field, NumberField number,
                         std::string commandPrefix) {
    Binding row;
    row.kind = kind;
    row.control = std::move(control);
    row.field = std::move(field);
    row.number = std::move(number);
    row.commandPrefix = std::move(commandPrefix);
    return row;
}

inline Binding OptionRow(std::string group, std::string field, NumberField number, std::string commandPrefix) {
    return NumberRow(BindingKind::OptionIndex, std::move(group), std::move(field), std::move(number),
                     std::move(commandPrefix));
}

inline Binding ListRow(BindingKind kind, std::string list, std::vector<std::string> items, std::string field,
                       NumberField number, std::string commandPrefix) {
    Binding row = NumberRow(kind, std::move(list), std::move(field), std::move(number), std::move(commandPrefix));
    row.items = std::move(items);
    return row;
}

inline Binding DigitTextRow(std::string control, std::string field, TextField text, std::string commandPrefix) {
    Binding row;
    row.kind = BindingKind::DigitText;
    row.control = std::move(control);
    row.field = std::move(field);
    row.text = std::move(text);
    row.commandPrefix = std::move(commandPrefix);
    return row;
}

inline Binding AddressRow(std::string addressControl, std::string subaddressControl, std::string field,
                          TextField address, TextField subaddress, std::string commandPrefix) {
    Binding row;
    row.kind = BindingKind::AddressPair;
    row.control = std::move(addressControl);
    row.subaddressControl = std::move(subaddressControl);
    row.field = std::move(field);
    row.text = std::move(address);
    row.subaddress = std::move(subaddress);
    row.commandPrefix = std::move(commandPrefix);
    return row;
}

inline Binding Gated(Binding row) {
    row.gated = true;
    return row;
}

inline Binding CopiedUpFront(Binding row) {
    row.copiedUpFront = true;
    return row;
}

// "TelClass(1)": a field of the record with its index.
inline std::string Indexed(const char* field, int index) { return std::string(field) + "(" + std::to_string(index) + ")"; }

}  // namespace torva
