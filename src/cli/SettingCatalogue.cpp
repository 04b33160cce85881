#include "cli/SettingCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "common/DigitText.h"
#include "common/EscapedBytes.h"
#include "screens/ScreenTables.h"

namespace torva::cli {

namespace {

// What the record can hold; a backup may carry any of it.
constexpr long kSmallestStored = -32768;
constexpr long kLargestStored = 32767;

std::int16_t Get(const SettingRegister& r, const DeviceSettings& settings) { return r.number(settings); }

void Put(const SettingRegister& r, DeviceSettings& settings, long value) {
    r.number(settings) = static_cast<std::int16_t>(value);
}

// The seven screens' tables, kept for the life of the program: the
// catalogue points into them.
const std::vector<std::pair<std::string, ScreenTable>>& Tables() {
    static const auto tables = [] {
        std::vector<std::pair<std::string, ScreenTable>> all;
        for (const std::string& screen : SettingsScreenNames()) all.emplace_back(screen, *ScreenTableOf(screen));
        return all;
    }();
    return tables;
}

SettingDefinition Bound(std::string name, ValueKind kind, std::string meaning, const std::string& screen,
                        const SettingRegister& r, std::vector<const Binding*> rows) {
    SettingDefinition s;
    s.name = std::move(name);
    s.kind = kind;
    s.meaning = std::move(meaning);
    s.screen = screen;
    s.firmware = r.firmware;
    s.rows = std::move(rows);
    return s;
}

SettingDefinition IntSetting(ValueKind kind, const std::string& screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = Bound(r.name, kind, r.meaning, screen, r, {&row});
    s.rawText = [&r](const DeviceSettings& d) { return std::to_string(Get(r, d)); };
    return s;
}

SettingDefinition Choice(const std::string& screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = IntSetting(ValueKind::Choice, screen, row);
    s.choices = r.words;
    s.read = [&r](const DeviceSettings& d) -> SettingValue {
        const int raw = Get(r, d);
        for (const ChoiceWord& c : r.words)
            if (c.raw == raw) return c.word;
        return static_cast<long>(raw);
    };
    s.write = [&r](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) return Put(r, d, *raw);
        for (const ChoiceWord& c : r.words)
            if (c.word == std::get<std::string>(v)) Put(r, d, c.raw);
    };
    return s;
}

// A choice whose words each stand for a value of the row's register and one
// of its companion's, sent by the two rows together.
SettingDefinition PairedChoice(const std::string& screen, const Binding& companionRow, const Binding& row) {
    const SettingRegister& r = *row.setting;
    const SettingRegister& companion = *companionRow.setting;
    SettingDefinition s = Bound(r.name, ValueKind::Choice, r.meaning, screen, r, {&companionRow, &row});
    s.choices = r.words;
    s.rawText = [&r, &companion](const DeviceSettings& d) {
        return std::to_string(Get(r, d)) + "/" + std::to_string(Get(companion, d));
    };
    s.read = [&r, &companion](const DeviceSettings& d) -> SettingValue {
        for (std::size_t i = 0; i < r.words.size(); ++i) {
            const auto [own, other] = r.pairs[i];
            if (Get(r, d) == own && (other < 0 || Get(companion, d) == other)) return r.words[i].word;
        }
        return static_cast<long>(Get(r, d));
    };
    s.write = [&r, &companion](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) return Put(r, d, *raw);
        for (std::size_t i = 0; i < r.words.size(); ++i) {
            if (r.words[i].word != std::get<std::string>(v)) continue;
            const auto [own, other] = r.pairs[i];
            Put(r, d, own);
            if (other >= 0) Put(companion, d, other);
        }
    };
    return s;
}

SettingDefinition Switch(const std::string& screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = IntSetting(ValueKind::Switch, screen, row);
    const int rawTrue = r.inverted ? 0 : 1;
    s.read = [&r, rawTrue](const DeviceSettings& d) -> SettingValue {
        const int raw = Get(r, d);
        if (raw == rawTrue) return true;
        if (raw == 1 - rawTrue) return false;
        return static_cast<long>(raw);
    };
    s.write = [&r, rawTrue](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) return Put(r, d, *raw);
        Put(r, d, std::get<bool>(v) ? rawTrue : 1 - rawTrue);
    };
    return s;
}

SettingDefinition Number(const std::string& screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = IntSetting(ValueKind::Number, screen, row);
    s.numbers = r.numbers;
    s.minimum = 0;
    s.maximum = r.largest;
    s.read = [&r](const DeviceSettings& d) -> SettingValue { return static_cast<long>(Get(r, d)); };
    s.write = [&r](DeviceSettings& d, const SettingValue& v) { Put(r, d, std::get<long>(v)); };
    return s;
}

SettingDefinition Digits(std::string name, std::string meaning, const std::string& screen, const Binding& row,
                         const FieldAccessor<std::string>& field, std::size_t maxDigits) {
    SettingDefinition s = Bound(std::move(name), ValueKind::Digits, std::move(meaning), screen, *row.setting, {&row});
    s.maxDigits = maxDigits;
    s.rawText = [field](const DeviceSettings& d) { return field(d); };
    s.read = [field](const DeviceSettings& d) -> SettingValue { return field(d); };
    s.write = [field](DeviceSettings& d, const SettingValue& v) { field(d) = std::get<std::string>(v); };
    return s;
}

// An address and its subaddress: two names, one row, one command.
void AddressPair(std::vector<SettingDefinition>& all, const std::string& screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition first = Digits(r.name + r.addressWord, r.meaning + " address", screen, row, r.text, r.maxDigits);
    SettingDefinition second =
        Digits(r.name + r.subaddressWord, r.meaning + " subaddress", screen, row, r.subaddress, r.maxSubaddressDigits);
    first.partner = second.name;
    second.partner = first.name;
    second.isSubaddress = true;
    first.subaddressNeedsAddress = second.subaddressNeedsAddress = row.subaddressNeedsAddress;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
}

const Binding& CompanionRow(const ScreenTable& table, const SettingRegister& r) {
    for (const Binding& row : table.rows)
        if (row.setting->field == r.companion) return row;
    throw std::logic_error("a paired choice without its companion on the screen: " + r.name);
}

// Names the settings of one screen, row by row, as their registers name them.
void NameRows(std::vector<SettingDefinition>& all, const std::string& screen, const ScreenTable& table) {
    for (const Binding& row : table.rows) {
        const SettingRegister& r = *row.setting;
        switch (r.kind) {
            case ValueKind::None: break;  // named with the choice it is paired with
            case ValueKind::Choice:
                all.push_back(r.pairs.empty() ? Choice(screen, row)
                                              : PairedChoice(screen, CompanionRow(table, r), row));
                break;
            case ValueKind::Switch: all.push_back(Switch(screen, row)); break;
            case ValueKind::Number: all.push_back(Number(screen, row)); break;
            case ValueKind::Digits: all.push_back(Digits(r.name, r.meaning, screen, row, r.text, r.maxDigits)); break;
            case ValueKind::Address: AddressPair(all, screen, row); break;
        }
    }
}

std::vector<SettingDefinition> MakeCatalogue() {
    std::vector<SettingDefinition> all;
    for (const auto& [screen, table] : Tables()) NameRows(all, screen, table);
    return all;
}

// A value as the user or a backup file gave it, quoted and escaped, so a
// control byte in it reaches the terminal as text, never as a control.
std::string Quoted(const std::string& text) { return "'" + EscapeBytes(text) + "'"; }

}  // namespace

const std::vector<SettingDefinition>& SettingCatalogue() {
    static const std::vector<SettingDefinition> all = MakeCatalogue();
    return all;
}

std::string PortName(int portIndex) { return SettingPortName(portIndex); }

const SettingDefinition* FindSetting(const std::string& name) {
    for (const SettingDefinition& s : SettingCatalogue())
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<const SettingDefinition*> SelectSettings(const std::string& nameOrGroup) {
    std::vector<const SettingDefinition*> selected;
    for (const SettingDefinition& s : SettingCatalogue()) {
        if (s.name == nameOrGroup || s.name.rfind(nameOrGroup + ".", 0) == 0) selected.push_back(&s);
    }
    return selected;
}

std::string FirmwareText(float version) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(version));
    return text;
}

std::optional<SettingValue> ParseValue(const SettingDefinition& setting, const std::string& text, std::string& error) {
    const std::string at = setting.name + ": ";
    switch (setting.kind) {
        case ValueKind::Choice:
            for (const ChoiceWord& c : setting.choices)
                if (c.word == text) return SettingValue(text);
            error = at + Quoted(text) + " is not one of " + DescribeValues(setting);
            return std::nullopt;
        case ValueKind::Switch:
            if (text == "true" || text == "on" || text == "yes") return SettingValue(true);
            if (text == "false" || text == "off" || text == "no") return SettingValue(false);
            error = at + Quoted(text) + " is not true or false";
            return std::nullopt;
        case ValueKind::Number: {
            if (text.empty() || text.size() > 6 || !AllDigits(text)) {
                error = at + Quoted(text) + " is not a whole number";
                return std::nullopt;
            }
            const SettingValue value = std::stol(text);
            if (!CheckValue(setting, value, error)) return std::nullopt;
            return value;
        }
        case ValueKind::Digits:
            if (!CheckValue(setting, SettingValue(text), error)) return std::nullopt;
            return SettingValue(text);
        case ValueKind::None:
        case ValueKind::Address: break;
    }
    return std::nullopt;
}

bool CheckValue(const SettingDefinition& setting, const SettingValue& value, std::string& error) {
    const std::string at = setting.name + ": ";
    switch (setting.kind) {
        case ValueKind::Choice:
        case ValueKind::Switch:
            if (const auto* raw = std::get_if<long>(&value)) {
                // The adapter's own number, as a backup keeps a value that no
                // word stands for; a value with a word must be given as the word.
                const bool hasWord = setting.kind == ValueKind::Switch
                                         ? (*raw == 0 || *raw == 1)
                                         : std::any_of(setting.choices.begin(), setting.choices.end(),
                                                       [&](const ChoiceWord& c) { return c.raw == *raw; });
                if (!hasWord && *raw >= kSmallestStored && *raw <= kLargestStored) return true;
                error = at + std::to_string(*raw) + " is not " +
                        (setting.kind == ValueKind::Switch ? "true or false" : "one of " + DescribeValues(setting));
                return false;
            }
            if (setting.kind == ValueKind::Switch) {
                if (std::holds_alternative<bool>(value)) return true;
                error = at + "needs true or false";
                return false;
            }
            if (const auto* word = std::get_if<std::string>(&value)) {
                for (const ChoiceWord& c : setting.choices)
                    if (c.word == *word) return true;
                error = at + Quoted(*word) + " is not one of " + DescribeValues(setting);
                return false;
            }
            error = at + "needs one of " + DescribeValues(setting);
            return false;
        case ValueKind::Number: {
            const auto* number = std::get_if<long>(&value);
            if (number == nullptr) {
                error = at + "needs a whole number";
                return false;
            }
            const bool allowed = setting.numbers.empty() ? *number >= setting.minimum && *number <= setting.maximum
                                                         : std::find(setting.numbers.begin(), setting.numbers.end(),
                                                                     *number) != setting.numbers.end();
            if (!allowed) error = at + std::to_string(*number) + " is not " + DescribeValues(setting);
            return allowed;
        }
        case ValueKind::Digits: {
            const auto* text = std::get_if<std::string>(&value);
            if (text == nullptr) {
                error = at + "needs a digit text";
                return false;
            }
            if (!AllDigits(*text)) {
                error = at + Quoted(*text) + " holds a character other than the digits 0 to 9";
                return false;
            }
            if (text->size() > setting.maxDigits) {
                error = at + Quoted(*text) + " is longer than " + std::to_string(setting.maxDigits) + " digits";
                return false;
            }
            return true;
        }
        case ValueKind::None:
        case ValueKind::Address: break;
    }
    return false;
}

bool CheckStoredValue(const SettingDefinition& setting, const SettingValue& value, std::string& error) {
    // What the adapter reported may lie outside what a user may give: a
    // number no list offers, an address longer than a screen takes. Only
    // its type and what fits the record and the command are checked.
    if (setting.kind == ValueKind::Number) {
        if (const auto* number = std::get_if<long>(&value);
            number && *number >= kSmallestStored && *number <= kLargestStored)
            return true;
    }
    // A paired choice (carried by its own row and its companion's) reads as
    // the adapter's number whenever the pair has no word, even a number some
    // word stands for with another companion value.
    if (setting.kind == ValueKind::Choice && setting.rows.size() > 1) {
        if (const auto* number = std::get_if<long>(&value);
            number && *number >= kSmallestStored && *number <= kLargestStored)
            return true;
    }
    if (setting.kind == ValueKind::Digits) {
        if (const auto* text = std::get_if<std::string>(&value); text && !AllDigits(*text)) {
            error = setting.name + ": " + Quoted(*text) + " holds a character other than the digits 0 to 9";
            return false;
        }
        if (std::holds_alternative<std::string>(value)) return true;
    }
    return CheckValue(setting, value, error);
}

bool AvailableOn(const SettingDefinition& setting, const SettingValue& value, float firmware, std::string& error) {
    if (firmware < setting.firmware) {
        error = setting.name + " needs firmware " + FirmwareText(setting.firmware) + " or later; the adapter has " +
                FirmwareText(firmware);
        return false;
    }
    if (const auto* word = std::get_if<std::string>(&value); word && setting.kind == ValueKind::Choice) {
        for (const ChoiceWord& c : setting.choices) {
            if (c.word == *word && firmware < c.firmware) {
                error = setting.name + ": " + Quoted(*word) + " needs firmware " + FirmwareText(c.firmware) +
                        " or later; the adapter has " + FirmwareText(firmware);
                return false;
            }
        }
    }
    return true;
}

std::string FormatValue(const SettingValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return std::to_string(std::get<long>(value));
}

std::string DescribeValues(const SettingDefinition& setting) {
    std::string text;
    const auto add = [&text](const std::string& item) { text += (text.empty() ? "" : ", ") + item; };
    switch (setting.kind) {
        case ValueKind::Choice:
            for (const ChoiceWord& c : setting.choices)
                add(c.firmware > 0 ? c.word + " (firmware " + FirmwareText(c.firmware) + ")" : c.word);
            return text;
        case ValueKind::Switch: return "true, false";
        case ValueKind::Number:
            if (setting.numbers.empty())
                return std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum);
            for (int n : setting.numbers) add(std::to_string(n));
            return text;
        case ValueKind::Digits: return "up to " + std::to_string(setting.maxDigits) + " digits, empty to clear";
        case ValueKind::None:
        case ValueKind::Address: break;
    }
    return text;
}

}  // namespace torva::cli
