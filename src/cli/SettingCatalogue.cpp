/*
 * Builds the list of named settings from the screens' tables on first use and looks settings up in
 * it. Each table row yields definitions according to its register's kind, and their functions read
 * and write DeviceSettings through that register. The definitions hold pointers to rows and
 * references to registers instead of copies, so the tables must stay in place as long as the
 * catalogue is used.
 */
#include "cli/SettingCatalogue.h"

#include <stdexcept>

#include "screens/ScreenTables.h"

namespace torva::cli {

namespace {

std::int16_t Get(const SettingRegister& r, const DeviceSettings& settings) { return r.number(settings); }

// Narrows to 16 bits without a check, so the value must have been range-checked before.
void Put(const SettingRegister& r, DeviceSettings& settings, long value) {
    r.number(settings) = static_cast<std::int16_t>(value);
}

// The seven screens' tables, kept for the life of the program: the
// catalogue points into them.
const std::vector<std::pair<WindowId, ScreenTable>>& Tables() {
    // The vector is complete before a caller sees it. Growing it later could move the tables and
    // leave the catalogue's row pointers dangling.
    static const auto tables = [] {
        std::vector<std::pair<WindowId, ScreenTable>> all;
        for (WindowId screen : SettingsScreens()) all.emplace_back(screen, *ScreenTableOf(screen));
        return all;
    }();
    return tables;
}

// Fills what the kinds have in common. The caller must still set rawText, read and write, because
// calling an empty std::function throws.
SettingDefinition Bound(std::string name, ValueKind kind, std::string meaning, WindowId screen,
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

SettingDefinition IntSetting(ValueKind kind, WindowId screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = Bound(r.name, kind, r.meaning, screen, r, {&row});
    // Capturing r by reference outlives this call: it refers to the register behind row.setting,
    // not to a local object.
    s.rawText = [&r](const DeviceSettings& d) { return std::to_string(Get(r, d)); };
    return s;
}

SettingDefinition Choice(WindowId screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = IntSetting(ValueKind::Choice, screen, row);
    s.choices = r.words;
    s.read = [&r](const DeviceSettings& d) -> SettingValue {
        const int raw = Get(r, d);
        for (const ChoiceWord& c : r.words)
            if (c.raw == raw) return c.word;
        // A number without a word is passed on as it is: with words for 0 and 1, a stored 7 reads
        // as the number 7.
        return static_cast<long>(raw);
    };
    // Takes both forms that read can give, so a number without a word can be written back. A word
    // not in the list changes nothing.
    s.write = [&r](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) return Put(r, d, *raw);
        for (const ChoiceWord& c : r.words)
            if (c.word == std::get<std::string>(v)) Put(r, d, c.raw);
    };
    return s;
}

// A choice whose words each stand for a value of the row's register and one
// of its companion's, sent by the two rows together.
SettingDefinition PairedChoice(WindowId screen, const Binding& companionRow, const Binding& row) {
    const SettingRegister& r = *row.setting;
    const SettingRegister& companion = *companionRow.setting;
    // The companion's row stands first, so its command is planned before the row's own.
    SettingDefinition s = Bound(r.name, ValueKind::Choice, r.meaning, screen, r, {&companionRow, &row});
    s.choices = r.words;
    s.rawText = [&r, &companion](const DeviceSettings& d) {
        return std::to_string(Get(r, d)) + "/" + std::to_string(Get(companion, d));
    };
    s.read = [&r, &companion](const DeviceSettings& d) -> SettingValue {
        for (std::size_t i = 0; i < r.words.size(); ++i) {
            // pairs runs parallel to words, so it needs an entry for each word. A negative second
            // number means the companion does not matter: (1, -1) matches own value 1 with
            // whatever the companion holds. The first match wins, so such an entry hides later
            // ones with the same own value.
            const auto [own, other] = r.pairs[i];
            if (Get(r, d) == own && (other < 0 || Get(companion, d) == other)) return r.words[i].word;
        }
        return static_cast<long>(Get(r, d));
    };
    s.write = [&r, &companion](DeviceSettings& d, const SettingValue& v) {
        // A plain number goes to the row's own register alone; the companion keeps its value.
        if (const auto* raw = std::get_if<long>(&v)) return Put(r, d, *raw);
        for (std::size_t i = 0; i < r.words.size(); ++i) {
            if (r.words[i].word != std::get<std::string>(v)) continue;
            const auto [own, other] = r.pairs[i];
            Put(r, d, own);
            // With a negative number the companion is left as the adapter reported it.
            if (other >= 0) Put(companion, d, other);
        }
    };
    return s;
}

SettingDefinition Switch(WindowId screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = IntSetting(ValueKind::Switch, screen, row);
    // With an inverted register rawTrue is 0, so a stored 0 reads as true and 1 as false, and
    // writing true stores 0. Other numbers, such as 2, read as plain numbers.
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

SettingDefinition Number(WindowId screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition s = IntSetting(ValueKind::Number, screen, row);
    // An empty list here means the range from 0 to r.largest applies instead.
    s.numbers = r.numbers;
    s.minimum = 0;
    s.maximum = r.largest;
    s.read = [&r](const DeviceSettings& d) -> SettingValue { return static_cast<long>(Get(r, d)); };
    // Accepts a long alone; std::get throws on another kind of value.
    s.write = [&r](DeviceSettings& d, const SettingValue& v) { Put(r, d, std::get<long>(v)); };
    return s;
}

SettingDefinition Digits(std::string name, std::string meaning, WindowId screen, const Binding& row,
                         const FieldAccessor<std::string>& field, std::size_t maxDigits) {
    // The name and meaning are passed in instead of taken from the register, because an address
    // row makes two settings from one register.
    SettingDefinition s = Bound(std::move(name), ValueKind::Digits, std::move(meaning), screen, *row.setting, {&row});
    s.maxDigits = maxDigits;
    // The accessor is captured by value, so the functions do not depend on the caller's argument.
    s.rawText = [field](const DeviceSettings& d) { return field(d); };
    s.read = [field](const DeviceSettings& d) -> SettingValue { return field(d); };
    s.write = [field](DeviceSettings& d, const SettingValue& v) { field(d) = std::get<std::string>(v); };
    return s;
}

// An address and its subaddress: two names, one row, one command.
void AddressPair(std::vector<SettingDefinition>& all, WindowId screen, const Binding& row) {
    const SettingRegister& r = *row.setting;
    SettingDefinition first = Digits(r.name + r.addressWord, r.meaning + " address", screen, row, r.text, r.maxDigits);
    SettingDefinition second =
        Digits(r.name + r.subaddressWord, r.meaning + " subaddress", screen, row, r.subaddress, r.maxSubaddressDigits);
    // The names are crossed before the moves below, which may leave both definitions empty.
    first.partner = second.name;
    second.partner = first.name;
    second.isSubaddress = true;
    // Both halves carry the flag, so the check in ApplyAssignments runs whichever of the two is
    // assigned.
    first.subaddressNeedsAddress = second.subaddressNeedsAddress = row.subaddressNeedsAddress;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
}

// Finds the row by the field it edits. The result points into table, so table must be the lasting
// one from Tables(). A missing companion is a mistake in the tables, not in the user's input,
// hence logic_error.
const Binding& CompanionRow(const ScreenTable& table, const SettingRegister& r) {
    for (const Binding& row : table.rows)
        if (row.setting->field == r.companion) return row;
    throw std::logic_error("a paired choice without its companion on the screen: " + r.name);
}

// Names the settings of one screen, row by row, as their registers name them.
void NameRows(std::vector<SettingDefinition>& all, WindowId screen, const ScreenTable& table) {
    for (const Binding& row : table.rows) {
        const SettingRegister& r = *row.setting;
        switch (r.kind) {
            case ValueKind::None: break;  // named with the choice it is paired with
            case ValueKind::Choice:
                // Without pairs the words stand for values of this one register; with them, the
                // companion must be on the same screen.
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
    // Bound by reference on purpose: a copied table would vanish after each round, with the
    // definitions still pointing at its rows. The order here becomes the order in which
    // PlanCommands sends.
    for (const auto& [screen, table] : Tables()) NameRows(all, screen, table);
    return all;
}

}  // namespace

// Built once and never changed, so pointers to its entries stay valid and can be compared to tell
// settings apart.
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
        // rfind with position 0 tests just the start of the name. The added dot keeps groups
        // apart: "tel1" selects "tel1.x" but not "tel10.x".
        if (s.name == nameOrGroup || s.name.rfind(nameOrGroup + ".", 0) == 0) selected.push_back(&s);
    }
    return selected;
}

}  // namespace torva::cli
