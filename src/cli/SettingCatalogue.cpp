#include "cli/SettingCatalogue.h"

#include <algorithm>
#include <cstdio>

#include "screens/ScreenTables.h"

namespace torva::cli {

namespace {

using IntField = NumberField;

// The adapter's registers hold a byte; a backup may carry any of them.
constexpr long kMaxRaw = 255;

std::int16_t Get(const IntField& field, const DeviceSettings& settings) {
    return field(const_cast<DeviceSettings&>(settings));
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

// "SpeedDial(1,7)": the field's name and its indices.
struct FieldName {
    std::string base;
    std::vector<int> index;
};

FieldName ParseField(const std::string& field) {
    FieldName name;
    const auto open = field.find('(');
    name.base = field.substr(0, open);
    if (open == std::string::npos) return name;
    std::size_t at = open + 1;
    while (at < field.size() && field[at] != ')') {
        std::size_t used = 0;
        name.index.push_back(std::stoi(field.substr(at), &used));
        at += used;
        if (at < field.size() && field[at] == ',') ++at;
    }
    return name;
}

SettingDefinition Bound(std::string name, SettingKind kind, std::string meaning, const std::string& screen,
                        std::vector<const Binding*> rows) {
    SettingDefinition s;
    s.name = std::move(name);
    s.kind = kind;
    s.meaning = std::move(meaning);
    s.screen = screen;
    s.firmware = rows.front()->gated ? kExtendedFirmware : 0.0f;
    s.rows = std::move(rows);
    return s;
}

SettingDefinition IntSetting(std::string name, SettingKind kind, std::string meaning, const std::string& screen,
                             const Binding& row) {
    SettingDefinition s = Bound(std::move(name), kind, std::move(meaning), screen, {&row});
    s.rawText = [field = row.number](const DeviceSettings& d) { return std::to_string(Get(field, d)); };
    return s;
}

// A value the screen greys out below firmware 1.2 (a button of the group).
float ValueFirmware(const ScreenTable& table, const Binding& row, int raw) {
    const std::string button = row.control + "(" + std::to_string(raw) + ")";
    for (const GatedControl& gated : table.gatedControls)
        if (gated.name == button) return kExtendedFirmware;
    return 0.0f;
}

SettingDefinition Choice(std::string name, std::string meaning, const std::string& screen, const ScreenTable& table,
                         const Binding& row, std::vector<ChoiceWord> words) {
    SettingDefinition s = IntSetting(std::move(name), SettingKind::Choice, std::move(meaning), screen, row);
    for (ChoiceWord& word : words) word.firmware = ValueFirmware(table, row, word.raw);
    s.choices = std::move(words);
    s.read = [field = row.number, choices = s.choices](const DeviceSettings& d) -> SettingValue {
        const int raw = Get(field, d);
        for (const ChoiceWord& c : choices)
            if (c.raw == raw) return c.word;
        return static_cast<long>(raw);
    };
    s.write = [field = row.number, choices = s.choices](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) {
            field(d) = static_cast<std::int16_t>(*raw);
            return;
        }
        for (const ChoiceWord& c : choices)
            if (c.word == std::get<std::string>(v)) field(d) = static_cast<std::int16_t>(c.raw);
    };
    return s;
}

SettingDefinition Switch(std::string name, std::string meaning, const std::string& screen, const Binding& row,
                         bool inverted = false) {
    SettingDefinition s = IntSetting(std::move(name), SettingKind::Switch, std::move(meaning), screen, row);
    const int rawTrue = inverted ? 0 : 1;
    s.read = [field = row.number, rawTrue](const DeviceSettings& d) -> SettingValue {
        const int raw = Get(field, d);
        if (raw == rawTrue) return true;
        if (raw == 1 - rawTrue) return false;
        return static_cast<long>(raw);
    };
    s.write = [field = row.number, rawTrue](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) {
            field(d) = static_cast<std::int16_t>(*raw);
        } else {
            field(d) = static_cast<std::int16_t>(std::get<bool>(v) ? rawTrue : 1 - rawTrue);
        }
    };
    return s;
}

// A number from the screen's list, or typed up to the screen's largest.
SettingDefinition Number(std::string name, std::string meaning, const std::string& screen, const Binding& row) {
    SettingDefinition s = IntSetting(std::move(name), SettingKind::Number, std::move(meaning), screen, row);
    for (const std::string& item : row.items) s.numbers.push_back(std::stoi(item));
    s.minimum = 0;
    s.maximum = row.largestNumber.value_or(0);
    s.read = [field = row.number](const DeviceSettings& d) -> SettingValue {
        return static_cast<long>(Get(field, d));
    };
    s.write = [field = row.number](DeviceSettings& d, const SettingValue& v) {
        field(d) = static_cast<std::int16_t>(std::get<long>(v));
    };
    return s;
}

SettingDefinition Digits(std::string name, std::string meaning, const std::string& screen, const Binding& row,
                         TextField field, std::size_t maxDigits) {
    SettingDefinition s = Bound(std::move(name), SettingKind::Digits, std::move(meaning), screen, {&row});
    s.maxDigits = maxDigits;
    s.rawText = [field](const DeviceSettings& d) { return field(const_cast<DeviceSettings&>(d)); };
    s.read = [field](const DeviceSettings& d) -> SettingValue { return field(const_cast<DeviceSettings&>(d)); };
    s.write = [field](DeviceSettings& d, const SettingValue& v) { field(d) = std::get<std::string>(v); };
    return s;
}

constexpr std::size_t kAddressDigits = 32;
constexpr std::size_t kSubaddressDigits = 19;

// An address and its subaddress: two names, one row, one command.
void AddressPair(std::vector<SettingDefinition>& all, const std::string& prefix, const std::string& what,
                 const std::string& screen, const Binding& row, const char* address = "address",
                 const char* subaddress = "subaddress") {
    SettingDefinition first = Digits(prefix + address, what + " address", screen, row, row.text, kAddressDigits);
    SettingDefinition second =
        Digits(prefix + subaddress, what + " subaddress", screen, row, row.subaddress, kSubaddressDigits);
    first.partner = second.name;
    second.partner = first.name;
    second.isSubaddress = true;
    first.subaddressNeedsAddress = second.subaddressNeedsAddress = row.subaddressNeedsAddress;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
}

std::string TelName(int port) { return "tel" + std::to_string(port); }
std::string PortMeaning(int portIndex) {
    return portIndex == 0 ? "data port" : "TEL" + std::to_string(portIndex) + " port";
}
std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// The throughput group: one choice of three standing for two rows, sent together.
SettingDefinition ThroughputChoice(const std::string& screen, const Binding& bacp, const Binding& bod) {
    SettingDefinition s = Bound("data.throughput-bod", SettingKind::Choice,
                                "data port throughput bandwidth on demand, with or without BACP", screen, {&bacp, &bod});
    s.choices = {{"off", 0, 0, "not used (BACP keeps its value)"},
                 {"on", 1, 0, "used, without BACP"},
                 {"on-bacp", 2, 0, "used, with BACP"}};
    const NumberField b = bacp.number;
    const NumberField t = bod.number;
    s.rawText = [b, t](const DeviceSettings& d) { return std::to_string(Get(t, d)) + "/" + std::to_string(Get(b, d)); };
    s.read = [b, t](const DeviceSettings& d) -> SettingValue {
        if (Get(t, d) == 0) return std::string("off");
        if (Get(t, d) == 1 && Get(b, d) == 0) return std::string("on");
        if (Get(t, d) == 1 && Get(b, d) == 1) return std::string("on-bacp");
        return static_cast<long>(Get(t, d));
    };
    s.write = [b, t](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) {
            t(d) = static_cast<std::int16_t>(*raw);
            return;
        }
        const std::string& word = std::get<std::string>(v);
        if (word == "off") {
            t(d) = 0;  // BACP keeps its value, as on the screen
        } else {
            t(d) = 1;
            b(d) = word == "on-bacp" ? 1 : 0;
        }
    };
    return s;
}

// Names the settings of one screen, row by row.
void NameRows(std::vector<SettingDefinition>& all, const std::string& screen, const ScreenTable& table) {
    const Binding* bacp = nullptr;
    for (const Binding& row : table.rows) {
        const FieldName field = ParseField(row.field);
        const std::string& f = field.base;
        const int i = field.index.empty() ? 0 : field.index.front();
        const std::string tel = TelName(i) + ".";
        const std::string ofPort = " of the " + PortMeaning(i);

        if (f == "CallerIdNotify") {
            all.push_back(Choice(PortName(i) + ".caller-id", "caller number notification of the " + PortMeaning(i),
                                 screen, table, row,
                                 {{"withhold", 0, 0, "do not notify"},
                                  {"notify", 1, 0, "notify"},
                                  {"subscription", 2, 0, "as the line subscription says"}}));
        } else if (f == "TelNoSubaddrIncoming" || f == "DataNoSubaddrIncoming") {
            all.push_back(Switch(PortName(i) + ".accept-without-subaddress",
                                 "the " + PortMeaning(i) + " accepts incoming calls without a subaddress", screen,
                                 row, true));
        } else if (f == "TelGlobalIncoming" || f == "DataGlobalIncoming") {
            all.push_back(Switch(PortName(i) + ".accept-global-incoming",
                                 "the " + PortMeaning(i) + " accepts calls in global incoming selection", screen, row,
                                 true));
        } else if (f == "TelClass") {
            all.push_back(Choice(tel + "class", "communication class" + ofPort, screen, table, row,
                                 {{"phone", 0, 0, "telephone"}, {"fax", 1, 0, "fax"}, {"none", 2, 0, "none"}}));
        } else if (f == "TelIdentIncoming") {
            all.push_back(Switch(tel + "distinctive-incoming", "distinctive (identified) incoming" + ofPort, screen,
                                 row));
        } else if (f == "TelVolume") {
            all.push_back(Choice(tel + "volume", "receiver volume" + ofPort, screen, table, row,
                                 {{"low", 0, 0, "low"}, {"standard", 1, 0, "standard"}}));
        } else if (f == "TelRingSignal") {
            all.push_back(Choice(tel + "ring-signal", "ring signal" + ofPort, screen, table, row,
                                 {{"signal-1", 0, 0, "ring signal 1"}, {"signal-2", 1, 0, "ring signal 2"}}));
        } else if (f == "TelCallWaiting") {
            all.push_back(Choice(tel + "call-waiting", "call waiting" + ofPort, screen, table, row,
                                 {{"off", 0, 0, "not used"},
                                  {"emulated", 1, 0, "call waiting emulated by the adapter"},
                                  {"network", 2, 0, "the network's call waiting service"}}));
        } else if (f == "TelCallReject") {
            all.push_back(Switch(tel + "reject-calls", "incoming call rejection" + ofPort, screen, row, true));
        } else if (f == "SelfAddress") {
            AddressPair(all, PortName(i) + ".", "own", screen, row, "own-address", "own-subaddress");
        } else if (f == "SpeedDial") {
            const int entry = field.index.at(1);
            AddressPair(all, "speed-dial." + tel + TwoDigits(entry) + ".",
                        "speed dial " + TwoDigits(entry) + " of TEL" + std::to_string(i), screen, row);
        } else if (f == "IdleMinutes") {
            all.push_back(Number("data.idle-minutes", "no-communication watch time in minutes, 0: no watch", screen,
                                 row));
        } else if (f == "ErControl") {
            all.push_back(Choice("data.er-control", "ER (DTR) signal control", screen, table, row,
                                 {{"always-on", 0, 0, "always on"},
                                  {"follow-pc", 2, 0, "follow the computer's ER signal"}}));
        } else if (f == "BacpOn") {
            bacp = &row;  // named with the throughput row that follows it
        } else if (f == "ThroughputBod" && bacp != nullptr) {
            all.push_back(ThroughputChoice(screen, *bacp, row));
        } else if (f == "ResourceBod") {
            all.push_back(Choice("data.resource-bod", "data port resource bandwidth on demand", screen, table, row,
                                 {{"off", 0, 0, "not used"},
                                  {"both", 1, 0, "used on outgoing and incoming calls"},
                                  {"outgoing", 2, 0, "used on outgoing calls"},
                                  {"incoming", 3, 0, "used on incoming calls"}}));
        } else if (f == "LinkAddSeconds") {
            all.push_back(Number("data.link-add-seconds", "link-add calculation time in seconds", screen, row));
        } else if (f == "LinkDropSeconds") {
            all.push_back(Number("data.link-drop-seconds", "link-drop calculation time in seconds", screen, row));
        } else if (f == "LinkAddPercent") {
            all.push_back(Number("data.link-add-percent", "link-add threshold in percent", screen, row));
        } else if (f == "LinkDropPercent") {
            all.push_back(Number("data.link-drop-percent", "link-drop threshold in percent", screen, row));
        } else if (f == "PowerFailRing") {
            all.push_back(Choice("tel1.power-failure-ring", "how TEL1 rings during a power failure", screen, table,
                                 row,
                                 {{"buzzer", 0, 0, "the adapter's buzzer rings"},
                                  {"ringer", 1, 0, "the telephone rings"}}));
        } else if (f == "PriorityPort") {
            all.push_back(Choice("tel.priority-port", "priority incoming port", screen, table, row,
                                 {{"none", 0, 0, "no priority port"}, {"tel1", 1, 0, "the TEL1 port"}}));
        } else if (f == "ThreeWayCall") {
            all.push_back(Switch("tel.three-way-call", "three-party calling", screen, row));
        } else if (f == "TransferInCall") {
            all.push_back(Switch("tel.transfer-in-call", "transfer during a call", screen, row));
        } else if (f == "TalkerSwitchSeconds") {
            all.push_back(Number("tel.talker-switch-seconds", "talker switch timer in seconds", screen, row));
        } else if (f == "CallForward") {
            all.push_back(Switch("forward.enabled", "incoming call forwarding", screen, row));
        } else if (f == "ForwardAnnounce") {
            all.push_back(Choice("forward.announcement", "forwarding announcement", screen, table, row,
                                 {{"none", 0, 0, "no forwarding or source announcement, no user information"},
                                  {"forwarding", 1, 0, "forwarding announcement only"},
                                  {"source-user-info", 2, 0, "source announcement and user information"},
                                  {"all", 3, 0, "forwarding and source announcements and user information"},
                                  {"user-info", 4, 0, "user information only"}}));
        } else if (f == "ForwardTarget" || f == "ForwardSource") {
            const std::string entry = "forward." + std::to_string(i) + ".";
            const std::string line = i == 1 ? "the subscriber line number" : "dial-in number " + std::to_string(i - 1);
            if (f == "ForwardTarget") {
                all.push_back(Digits(entry + "target", "forwarding destination for " + line, screen, row, row.text,
                                     kAddressDigits));
            } else {
                AddressPair(all, entry, "forwarding source for " + line, screen, row, "source-address",
                            "source-subaddress");
            }
        }
    }
}

std::vector<SettingDefinition> MakeCatalogue() {
    std::vector<SettingDefinition> all;
    for (const auto& [screen, table] : Tables()) NameRows(all, screen, table);
    return all;
}

bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

const std::vector<SettingDefinition>& SettingCatalogue() {
    static const std::vector<SettingDefinition> all = MakeCatalogue();
    return all;
}

std::string PortName(int portIndex) { return portIndex == 0 ? "data" : TelName(portIndex); }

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
    case SettingKind::Choice:
        for (const ChoiceWord& c : setting.choices)
            if (c.word == text) return SettingValue(text);
        error = at + Quoted(text) + " is not one of " + DescribeValues(setting);
        return std::nullopt;
    case SettingKind::Switch:
        if (text == "true" || text == "on" || text == "yes") return SettingValue(true);
        if (text == "false" || text == "off" || text == "no") return SettingValue(false);
        error = at + Quoted(text) + " is not true or false";
        return std::nullopt;
    case SettingKind::Number: {
        if (text.empty() || text.size() > 6 || !AllDigits(text)) {
            error = at + Quoted(text) + " is not a whole number";
            return std::nullopt;
        }
        const SettingValue value = std::stol(text);
        if (!CheckValue(setting, value, error)) return std::nullopt;
        return value;
    }
    case SettingKind::Digits:
        if (!CheckValue(setting, SettingValue(text), error)) return std::nullopt;
        return SettingValue(text);
    }
    return std::nullopt;
}

bool CheckValue(const SettingDefinition& setting, const SettingValue& value, std::string& error) {
    const std::string at = setting.name + ": ";
    switch (setting.kind) {
    case SettingKind::Choice:
    case SettingKind::Switch:
        if (const auto* raw = std::get_if<long>(&value)) {
            // The adapter's own number, as a backup keeps a value that no
            // word stands for; a value with a word must be given as the word.
            const bool hasWord =
                setting.kind == SettingKind::Switch
                    ? (*raw == 0 || *raw == 1)
                    : std::any_of(setting.choices.begin(), setting.choices.end(),
                                  [&](const ChoiceWord& c) { return c.raw == *raw; });
            if (!hasWord && *raw >= 0 && *raw <= kMaxRaw) return true;
            error = at + std::to_string(*raw) + " is not " +
                    (setting.kind == SettingKind::Switch ? "true or false" : "one of " + DescribeValues(setting));
            return false;
        }
        if (setting.kind == SettingKind::Switch) {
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
    case SettingKind::Number: {
        const auto* number = std::get_if<long>(&value);
        if (number == nullptr) {
            error = at + "needs a whole number";
            return false;
        }
        const bool allowed = setting.numbers.empty()
                                 ? *number >= setting.minimum && *number <= setting.maximum
                                 : std::find(setting.numbers.begin(), setting.numbers.end(), *number) != setting.numbers.end();
        if (!allowed) error = at + std::to_string(*number) + " is not " + DescribeValues(setting);
        return allowed;
    }
    case SettingKind::Digits: {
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
    }
    return false;
}

bool AvailableOn(const SettingDefinition& setting, const SettingValue& value, float firmware, std::string& error) {
    if (firmware < setting.firmware) {
        error = setting.name + " needs firmware " + FirmwareText(setting.firmware) + " or later; the adapter has " +
                FirmwareText(firmware);
        return false;
    }
    if (const auto* word = std::get_if<std::string>(&value); word && setting.kind == SettingKind::Choice) {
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
    case SettingKind::Choice:
        for (const ChoiceWord& c : setting.choices)
            add(c.firmware > 0 ? c.word + " (firmware " + FirmwareText(c.firmware) + ")" : c.word);
        return text;
    case SettingKind::Switch: return "true, false";
    case SettingKind::Number:
        if (setting.numbers.empty()) return std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum);
        for (int n : setting.numbers) add(std::to_string(n));
        return text;
    case SettingKind::Digits: return "up to " + std::to_string(setting.maxDigits) + " digits, empty to clear";
    }
    return text;
}

}  // namespace torva::cli
