#include "cli/SettingCatalogue.h"

#include <algorithm>
#include <cstdio>

namespace torva::cli {

namespace {

using IntField = std::function<std::int16_t&(DeviceSettings&)>;
using TextField = std::function<std::string&(DeviceSettings&)>;

// The adapter's registers hold a byte; a backup may carry any of them.
constexpr long kMaxRaw = 255;

std::int16_t Get(const IntField& field, const DeviceSettings& settings) {
    return field(const_cast<DeviceSettings&>(settings));
}

SettingDefinition IntSetting(std::string name, SettingKind kind, std::string meaning, IntField field,
                             float firmware) {
    SettingDefinition s;
    s.name = std::move(name);
    s.kind = kind;
    s.meaning = std::move(meaning);
    s.firmware = firmware;
    s.rawText = [field](const DeviceSettings& d) { return std::to_string(Get(field, d)); };
    return s;
}

SettingDefinition Choice(std::string name, std::string meaning, IntField field, std::vector<ChoiceWord> words,
                         float firmware = 0.0f) {
    SettingDefinition s = IntSetting(std::move(name), SettingKind::Choice, std::move(meaning), field, firmware);
    s.choices = std::move(words);
    s.read = [field, choices = s.choices](const DeviceSettings& d) -> SettingValue {
        const int raw = Get(field, d);
        for (const ChoiceWord& c : choices)
            if (c.raw == raw) return c.word;
        return static_cast<long>(raw);
    };
    s.write = [field, choices = s.choices](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) {
            field(d) = static_cast<std::int16_t>(*raw);
            return;
        }
        for (const ChoiceWord& c : choices)
            if (c.word == std::get<std::string>(v)) field(d) = static_cast<std::int16_t>(c.raw);
    };
    return s;
}

SettingDefinition Switch(std::string name, std::string meaning, IntField field, bool inverted = false,
                         float firmware = 0.0f) {
    SettingDefinition s = IntSetting(std::move(name), SettingKind::Switch, std::move(meaning), field, firmware);
    s.inverted = inverted;
    const int rawTrue = inverted ? 0 : 1;
    s.read = [field, rawTrue](const DeviceSettings& d) -> SettingValue {
        const int raw = Get(field, d);
        if (raw == rawTrue) return true;
        if (raw == 1 - rawTrue) return false;
        return static_cast<long>(raw);
    };
    s.write = [field, rawTrue](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) {
            field(d) = static_cast<std::int16_t>(*raw);
        } else {
            field(d) = static_cast<std::int16_t>(std::get<bool>(v) ? rawTrue : 1 - rawTrue);
        }
    };
    return s;
}

SettingDefinition Number(std::string name, std::string meaning, IntField field, int minimum, int maximum,
                         std::vector<int> list = {}, float firmware = 0.0f) {
    SettingDefinition s = IntSetting(std::move(name), SettingKind::Number, std::move(meaning), field, firmware);
    s.minimum = minimum;
    s.maximum = maximum;
    s.numbers = std::move(list);
    s.read = [field](const DeviceSettings& d) -> SettingValue { return static_cast<long>(Get(field, d)); };
    s.write = [field](DeviceSettings& d, const SettingValue& v) {
        field(d) = static_cast<std::int16_t>(std::get<long>(v));
    };
    return s;
}

SettingDefinition Digits(std::string name, std::string meaning, TextField field, std::size_t maxDigits,
                         std::string partner = {}, float firmware = 0.0f) {
    SettingDefinition s;
    s.name = std::move(name);
    s.kind = SettingKind::Digits;
    s.meaning = std::move(meaning);
    s.firmware = firmware;
    s.maxDigits = maxDigits;
    s.partner = std::move(partner);
    s.rawText = [field](const DeviceSettings& d) { return field(const_cast<DeviceSettings&>(d)); };
    s.read = [field](const DeviceSettings& d) -> SettingValue { return field(const_cast<DeviceSettings&>(d)); };
    s.write = [field](DeviceSettings& d, const SettingValue& v) { field(d) = std::get<std::string>(v); };
    return s;
}

// Address and subaddress of one entry: one command carries both.
void AddressPair(std::vector<SettingDefinition>& all, const std::string& prefix, const std::string& what,
                 const std::string& addressName, const std::string& subaddressName,
                 std::function<AddressEntry&(DeviceSettings&)> entry, float firmware = 0.0f) {
    all.push_back(Digits(prefix + addressName, what + " address",
                         [entry](DeviceSettings& d) -> std::string& { return entry(d).Address; }, 32,
                         prefix + subaddressName, firmware));
    all.push_back(Digits(prefix + subaddressName, what + " subaddress",
                         [entry](DeviceSettings& d) -> std::string& { return entry(d).Subaddress; }, 19,
                         prefix + addressName, firmware));
}

std::string TelName(int port) { return "tel" + std::to_string(port); }
std::string PortName(int portIndex) { return portIndex == 0 ? "data" : TelName(portIndex); }
std::string PortMeaning(int portIndex) { return portIndex == 0 ? "data port" : "TEL" + std::to_string(portIndex) + " port"; }

// The data port throughput BOD choice stands for two fields: the screen
// shows them as one choice and sends them together.
SettingDefinition ThroughputChoice() {
    SettingDefinition s;
    s.name = "data.throughput-bod";
    s.kind = SettingKind::Choice;
    s.meaning = "data port throughput bandwidth on demand, with or without BACP";
    s.firmware = kExtendedFirmware;
    s.choices = {{"off", 0, 0, "not used (BACP keeps its value)"},
                 {"on", 1, 0, "used, without BACP"},
                 {"on-bacp", 2, 0, "used, with BACP"}};
    s.rawText = [](const DeviceSettings& d) {
        return std::to_string(d.ThroughputBod) + "/" + std::to_string(d.BacpOn);
    };
    s.read = [](const DeviceSettings& d) -> SettingValue {
        if (d.ThroughputBod == 0) return std::string("off");
        if (d.ThroughputBod == 1 && d.BacpOn == 0) return std::string("on");
        if (d.ThroughputBod == 1 && d.BacpOn == 1) return std::string("on-bacp");
        return static_cast<long>(d.ThroughputBod);
    };
    s.write = [](DeviceSettings& d, const SettingValue& v) {
        if (const auto* raw = std::get_if<long>(&v)) {
            d.ThroughputBod = static_cast<std::int16_t>(*raw);
            return;
        }
        const std::string& word = std::get<std::string>(v);
        if (word == "off") {
            d.ThroughputBod = 0;  // BACP stays as it is, as on the screen
        } else {
            d.ThroughputBod = 1;
            d.BacpOn = word == "on-bacp" ? 1 : 0;
        }
    };
    return s;
}

std::vector<SettingDefinition> MakeCatalogue() {
    std::vector<SettingDefinition> all;
    const float gate = kExtendedFirmware;

    // Port common settings: caller number notification, then the incoming flags.
    for (const int port : {0, 1, 2}) {
        all.push_back(Choice(PortName(port) + ".caller-id", "caller number notification of the " + PortMeaning(port),
                             [port](DeviceSettings& d) -> std::int16_t& { return d.CallerIdNotify[port]; },
                             {{"withhold", 0, 0, "do not notify"},
                              {"notify", 1, 0, "notify"},
                              {"subscription", 2, 0, "as the line subscription says"}}));
    }
    const auto noSubaddr = [](int port) -> IntField {
        if (port == 0) return [](DeviceSettings& d) -> std::int16_t& { return d.DataNoSubaddrIncoming; };
        return [port](DeviceSettings& d) -> std::int16_t& { return d.TelNoSubaddrIncoming[port]; };
    };
    const auto global = [](int port) -> IntField {
        if (port == 0) return [](DeviceSettings& d) -> std::int16_t& { return d.DataGlobalIncoming; };
        return [port](DeviceSettings& d) -> std::int16_t& { return d.TelGlobalIncoming[port]; };
    };
    for (const int port : {1, 2, 0})
        all.push_back(Switch(PortName(port) + ".accept-without-subaddress",
                             "the " + PortMeaning(port) + " accepts incoming calls without a subaddress",
                             noSubaddr(port), true));
    for (const int port : {1, 2, 0})
        all.push_back(Switch(PortName(port) + ".accept-global-incoming",
                             "the " + PortMeaning(port) + " accepts calls in global incoming selection", global(port),
                             true));

    // TEL port settings.
    for (const int port : {1, 2}) {
        const std::string p = TelName(port) + ".";
        const std::string m = " of the " + PortMeaning(port);
        const auto field = [port](PerTelPort<std::int16_t> DeviceSettings::*array) -> IntField {
            return [port, array](DeviceSettings& d) -> std::int16_t& { return (d.*array)[port]; };
        };
        all.push_back(Choice(p + "class", "communication class" + m, field(&DeviceSettings::TelClass),
                             {{"phone", 0, 0, "telephone"}, {"fax", 1, 0, "fax"}, {"none", 2, 0, "none"}}));
        all.push_back(Switch(p + "distinctive-incoming", "distinctive (identified) incoming" + m,
                             field(&DeviceSettings::TelIdentIncoming)));
        all.push_back(Choice(p + "volume", "receiver volume" + m, field(&DeviceSettings::TelVolume),
                             {{"low", 0, 0, "low"}, {"standard", 1, 0, "standard"}}));
        all.push_back(Choice(p + "ring-signal", "ring signal" + m, field(&DeviceSettings::TelRingSignal),
                             {{"signal-1", 0, 0, "ring signal 1"}, {"signal-2", 1, 0, "ring signal 2"}}));
        all.push_back(Choice(p + "call-waiting", "call waiting" + m, field(&DeviceSettings::TelCallWaiting),
                             {{"off", 0, 0, "not used"},
                              {"emulated", 1, 0, "call waiting emulated by the adapter"},
                              {"network", 2, gate, "the network's call waiting service"}}));
        all.push_back(Switch(p + "reject-calls", "incoming call rejection" + m, field(&DeviceSettings::TelCallReject),
                             true));
        all.push_back(Digits(p + "own-address", "own address" + m,
                             [port](DeviceSettings& d) -> std::string& { return d.SelfAddress[port]; }, 32,
                             p + "own-subaddress"));
        all.push_back(Digits(p + "own-subaddress", "own subaddress" + m,
                             [port](DeviceSettings& d) -> std::string& { return d.SelfSubaddress[port]; }, 19,
                             p + "own-address"));
    }

    // TEL1/2 common settings and call forwarding.
    all.push_back(Choice("tel1.power-failure-ring", "how TEL1 rings during a power failure",
                         [](DeviceSettings& d) -> std::int16_t& { return d.PowerFailRing; },
                         {{"buzzer", 0, 0, "the adapter's buzzer rings"}, {"ringer", 1, 0, "the telephone rings"}}));
    all.push_back(Choice("tel.priority-port", "priority incoming port",
                         [](DeviceSettings& d) -> std::int16_t& { return d.PriorityPort; },
                         {{"none", 0, 0, "no priority port"}, {"tel1", 1, 0, "the TEL1 port"}}));
    all.push_back(Switch("tel.three-way-call", "three-party calling",
                         [](DeviceSettings& d) -> std::int16_t& { return d.ThreeWayCall; }, false, gate));
    all.push_back(Switch("tel.transfer-in-call", "transfer during a call",
                         [](DeviceSettings& d) -> std::int16_t& { return d.TransferInCall; }, false, gate));
    all.push_back(Number("tel.talker-switch-seconds", "talker switch timer in seconds",
                         [](DeviceSettings& d) -> std::int16_t& { return d.TalkerSwitchSeconds; }, 2, 9, {}, gate));
    all.push_back(Switch("forward.enabled", "incoming call forwarding",
                         [](DeviceSettings& d) -> std::int16_t& { return d.CallForward; }, false, gate));
    all.push_back(Choice("forward.announcement", "forwarding announcement",
                         [](DeviceSettings& d) -> std::int16_t& { return d.ForwardAnnounce; },
                         {{"none", 0, 0, "no forwarding or source announcement, no user information"},
                          {"forwarding", 1, 0, "forwarding announcement only"},
                          {"source-user-info", 2, 0, "source announcement and user information"},
                          {"all", 3, 0, "forwarding and source announcements and user information"},
                          {"user-info", 4, 0, "user information only"}},
                         gate));
    for (int entry = 1; entry <= kForwardEntries; ++entry) {
        const std::string p = "forward." + std::to_string(entry) + ".";
        const std::string row = entry == 1 ? "the subscriber line number" : "dial-in number " + std::to_string(entry - 1);
        all.push_back(Digits(p + "target", "forwarding destination for " + row,
                             [entry](DeviceSettings& d) -> std::string& { return d.ForwardTarget[entry]; }, 32, {},
                             gate));
        AddressPair(all, p, "forwarding source", "source-address", "source-subaddress",
                    [entry](DeviceSettings& d) -> AddressEntry& { return d.ForwardSource[entry]; }, gate);
    }

    // Data port settings.
    all.push_back(Number("data.idle-minutes", "no-communication watch time in minutes, 0: no watch",
                         [](DeviceSettings& d) -> std::int16_t& { return d.IdleMinutes; }, 0, 10));
    all.push_back(Choice("data.er-control", "ER (DTR) signal control",
                         [](DeviceSettings& d) -> std::int16_t& { return d.ErControl; },
                         {{"always-on", 0, 0, "always on"}, {"follow-pc", 2, 0, "follow the computer's ER signal"}}));
    all.push_back(Digits("data.own-address", "own address of the data port",
                         [](DeviceSettings& d) -> std::string& { return d.SelfAddress[0]; }, 32, "data.own-subaddress"));
    all.push_back(Digits("data.own-subaddress", "own subaddress of the data port",
                         [](DeviceSettings& d) -> std::string& { return d.SelfSubaddress[0]; }, 19,
                         "data.own-address"));
    all.push_back(ThroughputChoice());
    all.push_back(Choice("data.resource-bod", "data port resource bandwidth on demand",
                         [](DeviceSettings& d) -> std::int16_t& { return d.ResourceBod; },
                         {{"off", 0, 0, "not used"},
                          {"both", 1, 0, "used on outgoing and incoming calls"},
                          {"outgoing", 2, 0, "used on outgoing calls"},
                          {"incoming", 3, 0, "used on incoming calls"}},
                         gate));
    all.push_back(Number("data.link-add-seconds", "link-add calculation time in seconds",
                         [](DeviceSettings& d) -> std::int16_t& { return d.LinkAddSeconds; }, 0, 0,
                         {10, 20, 30, 40, 50, 60}, gate));
    all.push_back(Number("data.link-drop-seconds", "link-drop calculation time in seconds",
                         [](DeviceSettings& d) -> std::int16_t& { return d.LinkDropSeconds; }, 0, 0,
                         {10, 20, 30, 40, 50, 60}, gate));
    all.push_back(Number("data.link-add-percent", "link-add threshold in percent",
                         [](DeviceSettings& d) -> std::int16_t& { return d.LinkAddPercent; }, 0, 0,
                         {60, 70, 80, 90}, gate));
    all.push_back(Number("data.link-drop-percent", "link-drop threshold in percent",
                         [](DeviceSettings& d) -> std::int16_t& { return d.LinkDropPercent; }, 0, 0,
                         {10, 20, 30, 40}, gate));

    // Speed dial tables.
    for (const int port : {1, 2}) {
        for (int entry = 0; entry < kSpeedDialEntries; ++entry) {
            char number[3];
            std::snprintf(number, sizeof number, "%02d", entry);
            const std::string p = "speed-dial." + TelName(port) + "." + number + ".";
            AddressPair(all, p, "speed dial " + std::string(number) + " of TEL" + std::to_string(port), "address",
                        "subaddress", [port, entry](DeviceSettings& d) -> AddressEntry& {
                            return d.SpeedDial[port][static_cast<std::size_t>(entry)];
                        });
        }
    }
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
            // The adapter's own number, as a backup keeps a value outside the words.
            if (*raw >= 0 && *raw <= kMaxRaw) return true;
            error = at + std::to_string(*raw) + " is outside the adapter's numbers 0 to 255";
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
