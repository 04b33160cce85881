// The one place that spells the adapter's settings commands: every register
// with its query, its set command and its name, in the order the settings
// read queries them.
#include <stdexcept>

#include "settings/SettingRegister.h"

namespace torva {

namespace {

// Equal to the RomVersion of a fresh DeviceSettings, so a register with this gate can be queried
// before the adapter's version is known.
constexpr float kEveryFirmware = 0.0f;

// Speed dial entries have a two-digit form in commands and names: 7 gives "07", 12 gives "12".
// Numbers below 0 or above 99 do not fit that form.
std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Where a command names a TEL port by letter: "A" for TEL1, "B" for TEL2.
std::string TelPortLetter(int telPort) { return std::string(1, static_cast<char>('A' + telPort - 1)); }

// The form used in setting names such as "tel1.volume"; PortMeaning supplies the one for
// descriptions.
std::string TelName(int telPort) { return "tel" + std::to_string(telPort); }
std::string PortMeaning(int portIndex) {
    return portIndex == 0 ? "data port" : "TEL" + std::to_string(portIndex) + " port";
}

// The name an answer gives its value: the query without "?", then " = ".
std::string AnswerNameOf(const std::string& query) {
    // The empty test comes first because back() on an empty string is undefined. "AT$D2?" gives
    // "AT$D2 = ", while "ATI3" has no "?" to drop and gives "ATI3 = ". The cuts search the answer
    // for this text.
    return (!query.empty() && query.back() == '?' ? query.substr(0, query.size() - 1) : query) + " = ";
}

template <typename T>
FieldAccessor<T> Of(T DeviceSettings::*field) {
    return [field](auto& s) -> auto& { return s.*field; };
}

template <typename T, std::size_t N>
FieldAccessor<T> Of(std::array<T, N> DeviceSettings::*array, int index) {
    return [array, index](auto& s) -> auto& { return (s.*array)[static_cast<std::size_t>(index)]; };
}

// The register's place in the record and its read, before its write and name.
SettingRegister Queried(Field field, int index, std::string query, AnswerCut cut, float firmware = kEveryFirmware) {
    SettingRegister r;
    r.field = field;
    r.index = index;
    // Derived before the next line moves query away.
    r.answerName = AnswerNameOf(query);
    r.query = std::move(query);
    r.cut = cut;
    r.firmware = firmware;
    return r;
}

// Set and Named take the record by value and hand it back, so calls nest: Queried starts it, Set
// adds the writing side, Named and its wrappers add the name and permitted values. The prefix is
// everything before the argument, with "=" included where the command has one.
SettingRegister Set(SettingRegister r, std::string prefix, ArgumentForm form) {
    r.setPrefix = std::move(prefix);
    r.form = form;
    return r;
}

// Registers that do not pass through here, the two information texts and BACP, keep the record's
// defaults for kind, name and meaning.
SettingRegister Named(SettingRegister r, ValueKind kind, std::string name, std::string meaning) {
    r.kind = kind;
    r.name = std::move(name);
    r.meaning = std::move(meaning);
    return r;
}

// A number register set with "=" before its value.
SettingRegister NumberRegister(Field field, int index, FieldAccessor<std::int16_t> number, const std::string& command,
                               AnswerCut cut = AnswerCut::Number, float firmware = kEveryFirmware) {
    SettingRegister r = Set(Queried(field, index, command + "?", cut, firmware), command + "=", ArgumentForm::Number);
    r.number = std::move(number);
    return r;
}

// An item of words ties a word to the adapter's number and a description, as in {"fax", 1, "fax"};
// it may carry its own firmware as a fourth part.
SettingRegister Choice(SettingRegister r, std::string name, std::string meaning, std::vector<ValueWord> words) {
    r = Named(std::move(r), ValueKind::Choice, std::move(name), std::move(meaning));
    r.words = std::move(words);
    return r;
}

// inverted marks a register whose number means the opposite of its name: with reject-calls, a
// stored 1 means calls are not rejected.
SettingRegister Switch(SettingRegister r, std::string name, std::string meaning, bool inverted = false) {
    r = Named(std::move(r), ValueKind::Switch, std::move(name), std::move(meaning));
    r.inverted = inverted;
    return r;
}

// The permitted values come in one of two ways: as a list, with largest left at 0, or as an empty
// list with an upper bound in largest, which data.idle-minutes uses.
SettingRegister Number(SettingRegister r, std::string name, std::string meaning, std::vector<int> numbers,
                       int largest = 0) {
    r = Named(std::move(r), ValueKind::Number, std::move(name), std::move(meaning));
    r.numbers = std::move(numbers);
    r.largest = largest;
    return r;
}

// An address and its subaddress, read by one query and set by one command.
SettingRegister Address(Field field, int index, const std::string& query, std::string prefix,
                        FieldAccessor<std::string> address, FieldAccessor<std::string> subaddress, std::string name,
                        std::string meaning, std::string addressWord, std::string subaddressWord,
                        float firmware = kEveryFirmware) {
    SettingRegister r = Named(
        Set(Queried(field, index, query, AnswerCut::Address, firmware), std::move(prefix), ArgumentForm::AddressPair),
        ValueKind::Address, std::move(name), std::move(meaning));
    r.text = std::move(address);
    r.subaddress = std::move(subaddress);
    r.addressWord = std::move(addressWord);
    r.subaddressWord = std::move(subaddressWord);
    r.maxDigits = kAddressDigits;
    r.maxSubaddressDigits = kSubaddressDigits;
    return r;
}

// The two registers of the "AT$N0" answer that stand for a port's incoming
// choice, and the TEL ports' own.
SettingRegister GlobalIncoming(SettingRegister r, int portIndex) {
    // The name states acceptance, but the final true marks the number as inverted, so a stored 1
    // means such calls are not accepted. The data port and the TEL ports share this wording, each
    // with its own command.
    return Switch(std::move(r), SettingPortName(portIndex) + ".accept-global-incoming",
                  "the " + PortMeaning(portIndex) + " accepts calls in global incoming selection", true);
}
// Inverted in the same way: a stored 0 stands for accepting calls without a subaddress.
SettingRegister NoSubaddrIncoming(SettingRegister r, int portIndex) {
    return Switch(std::move(r), SettingPortName(portIndex) + ".accept-without-subaddress",
                  "the " + PortMeaning(portIndex) + " accepts incoming calls without a subaddress", true);
}

// A register of the "AT$N0" answer: one query, each value under its own name.
SettingRegister DataPortFlag(Field field, FieldAccessor<std::int16_t> number, const std::string& command,
                             AnswerCut cut) {
    SettingRegister r = Set(Queried(field, 0, "AT$N0", cut), command + "=", ArgumentForm::Number);
    r.answerName = AnswerNameOf(command);
    r.number = std::move(number);
    return r;
}

void AddSpeedDial(std::vector<SettingRegister>& all) {
    for (int port = 1; port <= kTelPorts; ++port) {
        for (int entry = 0; entry < kSpeedDialEntries; ++entry) {
            const std::string command = "AT&Z" + std::to_string(port) + TwoDigits(entry);
            SettingRegister r = Address(
                Field::SpeedDial, port, command + "?", command + "=",
                [port, entry](auto& s) -> auto& { return s.SpeedDial[port][entry].Address; },
                [port, entry](auto& s) -> auto& { return s.SpeedDial[port][entry].Subaddress; },
                "speed-dial." + TelName(port) + "." + TwoDigits(entry) + ".",
                "speed dial " + TwoDigits(entry) + " of TEL" + std::to_string(port), "address", "subaddress");
            r.entry = entry;
            all.push_back(std::move(r));
        }
    }
}

// TEL1's commands start with "AT$A" and TEL2's with "AT$B"; the setting digit follows, so "AT$B8"
// is the ring signal of TEL2. A port's five registers stand together, so TEL1's are read before
// TEL2's.
void AddTelPorts(std::vector<SettingRegister>& all) {
    for (int port = 1; port <= kTelPorts; ++port) {
        const std::string command = "AT$" + TelPortLetter(port);
        const std::string tel = TelName(port) + ".";
        const std::string ofPort = " of the " + PortMeaning(port);
        // Captures by reference, so it must not be kept beyond this pass of the loop; the accessor
        // that ends up in the table comes from Of, which holds copies.
        const auto digit = [&](Field field, PerTelPort<std::int16_t> DeviceSettings::*array, const char* setting) {
            return NumberRegister(field, port, Of(array, port), command + setting, AnswerCut::Digit);
        };
        all.push_back(Choice(digit(Field::TelClass, &DeviceSettings::TelClass, "1"), tel + "class",
                             "communication class" + ofPort,
                             {{"phone", 0, "telephone"}, {"fax", 1, "fax"}, {"none", 2, "none"}}));
        all.push_back(Switch(digit(Field::TelIdentIncoming, &DeviceSettings::TelIdentIncoming, "3"),
                             tel + "distinctive-incoming", "distinctive (identified) incoming" + ofPort));
        // "5" and "6" are the same two settings as the data port's "AT$N5" and "AT$N6", but here
        // each has a query of its own.
        all.push_back(GlobalIncoming(digit(Field::TelGlobalIncoming, &DeviceSettings::TelGlobalIncoming, "5"), port));
        all.push_back(
            NoSubaddrIncoming(digit(Field::TelNoSubaddrIncoming, &DeviceSettings::TelNoSubaddrIncoming, "6"), port));
        all.push_back(Choice(digit(Field::TelRingSignal, &DeviceSettings::TelRingSignal, "8"), tel + "ring-signal",
                             "ring signal" + ofPort,
                             {{"signal-1", 0, "ring signal 1"}, {"signal-2", 1, "ring signal 2"}}));
    }
}

void AddPortSettings(std::vector<SettingRegister>& all) {
    for (int index = 0; index < 3; ++index) {
        // "ATC0" to "ATC2" stand for the data port, TEL1 and TEL2. The value follows with no "="
        // in between: choosing "notify" for TEL1 means "ATC1" and then 1.
        const std::string command = "ATC" + std::to_string(index);
        SettingRegister r =
            Set(Queried(Field::CallerIdNotify, index, command + "?", AnswerCut::Number), command, ArgumentForm::Number);
        // NumberRegister would add "=" to the set command, so the record is built from Queried and
        // Set and the accessor is filled in here.
        r.number = Of(&DeviceSettings::CallerIdNotify, index);
        all.push_back(Choice(std::move(r), SettingPortName(index) + ".caller-id",
                             "caller number notification of the " + PortMeaning(index),
                             {{"withhold", 0, "do not notify"},
                              {"notify", 1, "notify"},
                              {"subscription", 2, "as the line subscription says"}}));
    }
    // TEL1, TEL2, then the data port.
    for (const int index : {1, 2, 0}) {
        // The data port's command has no letter: "AT#Z" against "AT#ZA" and "AT#ZB". The bare
        // command is passed as the set prefix too, so the address follows it without "=".
        const std::string command = "AT#Z" + (index == 0 ? std::string() : TelPortLetter(index));
        all.push_back(Address(Field::SelfAddress, index, command + "?", command,
                              Of(&DeviceSettings::SelfAddress, index), Of(&DeviceSettings::SelfSubaddress, index),
                              SettingPortName(index) + ".", "own", "own-address", "own-subaddress"));
    }
    // For TEL1 and "/2*" the command is "AT\T1/2*": with "?" it is the query, bare it is the set
    // prefix, and the answer is searched for "AT\T1/2* = ".
    const auto telT = [](Field field, PerTelPort<std::int16_t> DeviceSettings::*array, int port, const char* service) {
        const std::string command = "AT\\T" + std::to_string(port) + service;
        SettingRegister r = Set(Queried(field, port, command + "?", AnswerCut::Number), command, ArgumentForm::Number);
        r.number = Of(array, port);
        return r;
    };
    // Call waiting of both ports comes before call rejection of both, so these are read by
    // service, then by port. The register exists on every firmware; only the word "network" is
    // tied to the extended one.
    for (int port = 1; port <= kTelPorts; ++port)
        all.push_back(Choice(telT(Field::TelCallWaiting, &DeviceSettings::TelCallWaiting, port, "/2*"),
                             TelName(port) + ".call-waiting", "call waiting of the " + PortMeaning(port),
                             {{"off", 0, "not used"},
                              {"emulated", 1, "call waiting emulated by the adapter"},
                              {"network", 2, "the network's call waiting service", kExtendedFirmware}}));
    // 1 means calls are not rejected.
    for (int port = 1; port <= kTelPorts; ++port)
        all.push_back(Switch(telT(Field::TelCallReject, &DeviceSettings::TelCallReject, port, "/1*"),
                             TelName(port) + ".reject-calls", "incoming call rejection of the " + PortMeaning(port),
                             true));
}

// From this helper on, the registers carry kExtendedFirmware. They have to stay behind the version
// query, since the read decides by RomVersion whether to send them.
void AddDataPortBod(std::vector<SettingRegister>& all) {
    // Index 0 is passed because these settings exist once, not per port.
    const auto gated = [](Field field, std::int16_t DeviceSettings::*member, const char* command) {
        return NumberRegister(field, 0, Of(member), command, AnswerCut::Number, kExtendedFirmware);
    };
    // Needs a row even without a name, so that the read fetches BacpOn and RegisterOf can find it.
    all.push_back(gated(Field::BacpOn, &DeviceSettings::BacpOn, "AT$M1"));  // named with the throughput choice
    all.push_back(Choice(gated(Field::ResourceBod, &DeviceSettings::ResourceBod, "AT$M2"), "data.resource-bod",
                         "data port resource bandwidth on demand",
                         {{"off", 0, "not used"},
                          {"both", 1, "used on outgoing and incoming calls"},
                          {"outgoing", 2, "used on outgoing calls"},
                          {"incoming", 3, "used on incoming calls"}}));
    SettingRegister throughput =
        Choice(gated(Field::ThroughputBod, &DeviceSettings::ThroughputBod, "AT$M3"), "data.throughput-bod",
               "data port throughput bandwidth on demand, with or without BACP",
               {{"off", 0, "not used (BACP keeps its value)"},
                {"on", 1, "used, without BACP"},
                {"on-bacp", 2, "used, with BACP"}});
    // One choice covers two registers; this names the second.
    throughput.companion = Field::BacpOn;
    // A word's number picks a pair here instead of being the stored value: first the throughput
    // number, then BACP's, with -1 leaving BACP alone. "off" gives {0, -1}, "on" gives {1, 0} and
    // "on-bacp", number 2, gives {1, 1}.
    throughput.pairs = {{0, -1}, {1, 0}, {1, 1}};
    all.push_back(std::move(throughput));
    // Number takes its list by value, so this one can serve both timers.
    const std::vector<int> seconds = {10, 20, 30, 40, 50, 60};
    all.push_back(Number(gated(Field::LinkAddSeconds, &DeviceSettings::LinkAddSeconds, "AT$M4"),
                         "data.link-add-seconds", "link-add calculation time in seconds", seconds));
    all.push_back(Number(gated(Field::LinkDropSeconds, &DeviceSettings::LinkDropSeconds, "AT$M5"),
                         "data.link-drop-seconds", "link-drop calculation time in seconds", seconds));
    all.push_back(Number(gated(Field::LinkAddPercent, &DeviceSettings::LinkAddPercent, "AT$M6"),
                         "data.link-add-percent", "link-add threshold in percent", {60, 70, 80, 90}));
    all.push_back(Number(gated(Field::LinkDropPercent, &DeviceSettings::LinkDropPercent, "AT$M7"),
                         "data.link-drop-percent", "link-drop threshold in percent", {10, 20, 30, 40}));
}

// Settings stored once for the TEL side, not per port. Two of them are named under "forward." with
// the forwarding entries, although their commands are queried ahead of those entries.
void AddTelCommonExtended(std::vector<SettingRegister>& all) {
    const auto gated = [](Field field, std::int16_t DeviceSettings::*member, const char* command) {
        return NumberRegister(field, 0, Of(member), command, AnswerCut::Number, kExtendedFirmware);
    };
    all.push_back(Switch(gated(Field::ThreeWayCall, &DeviceSettings::ThreeWayCall, "AT$D5"), "tel.three-way-call",
                         "three-party calling"));
    all.push_back(Switch(gated(Field::TransferInCall, &DeviceSettings::TransferInCall, "AT$D6"), "tel.transfer-in-call",
                         "transfer during a call"));
    all.push_back(Switch(gated(Field::CallForward, &DeviceSettings::CallForward, "AT$D7"), "forward.enabled",
                         "incoming call forwarding"));
    all.push_back(Number(gated(Field::TalkerSwitchSeconds, &DeviceSettings::TalkerSwitchSeconds, "AT$D8"),
                         "tel.talker-switch-seconds", "talker switch timer in seconds", {2, 3, 4, 5, 6, 7, 8, 9}));
    // Shares the "AT$Z" stem with the forwarding sources, which use the digits 0 to 2.
    all.push_back(Choice(gated(Field::ForwardAnnounce, &DeviceSettings::ForwardAnnounce, "AT$Z5"),
                         "forward.announcement", "forwarding announcement",
                         {{"none", 0, "no forwarding or source announcement, no user information"},
                          {"forwarding", 1, "forwarding announcement only"},
                          {"source-user-info", 2, "source announcement and user information"},
                          {"all", 3, "forwarding and source announcements and user information"},
                          {"user-info", 4, "user information only"}}));
}

// Forwarding entries 1..3 carry the command digits 0..2.
void AddForwarding(std::vector<SettingRegister>& all) {
    const auto line = [](int entry) {
        return entry == 1 ? std::string("the subscriber line number") : "dial-in number " + std::to_string(entry - 1);
    };
    for (int entry = 1; entry <= kForwardEntries; ++entry) {
        const std::string command = "AT$Z" + std::to_string(entry - 1);
        all.push_back(Address(
            Field::ForwardSource, entry, command + "?", command + "=",
            [entry](auto& s) -> auto& { return s.ForwardSource[entry].Address; },
            [entry](auto& s) -> auto& { return s.ForwardSource[entry].Subaddress; },
            "forward." + std::to_string(entry) + ".", "forwarding source for " + line(entry), "source-address",
            "source-subaddress", kExtendedFirmware));
    }
    for (int entry = 1; entry <= kForwardEntries; ++entry) {
        const std::string command = "AT$Y" + std::to_string(entry - 1);
        SettingRegister r =
            Named(Set(Queried(Field::ForwardTarget, entry, command + "?", AnswerCut::Text, kExtendedFirmware),
                      command + "=", ArgumentForm::DigitText),
                  ValueKind::Digits, "forward." + std::to_string(entry) + ".target",
                  "forwarding destination for " + line(entry));
        r.text = Of(&DeviceSettings::ForwardTarget, entry);
        r.maxDigits = kAddressDigits;
        all.push_back(std::move(r));
    }
}

// The order here is the order of the read. Two rules bind it: the version comes before the gated
// registers, and registers that share a query are neighbours. Up to AddPortSettings there are 70
// registers answered by 68 queries; the three helpers after it add 18 more, with one query each.
std::vector<SettingRegister> MakeTable() {
    std::vector<SettingRegister> all;
    SettingRegister version = Queried(Field::InfoText, 3, "ATI3", AnswerCut::Text);
    version.text = Of(&DeviceSettings::InfoText, 3);
    // Makes the read parse RomVersion from this text as soon as it is stored. No Set call is made,
    // as the register is only read.
    version.givesFirmware = true;
    all.push_back(std::move(version));
    SettingRegister product = Queried(Field::InfoText, 4, "ATI4", AnswerCut::Text);
    product.text = Of(&DeviceSettings::InfoText, 4);
    all.push_back(std::move(product));

    all.push_back(Choice(NumberRegister(Field::PowerFailRing, 0, Of(&DeviceSettings::PowerFailRing), "AT$D2"),
                         "tel1.power-failure-ring", "how TEL1 rings during a power failure",
                         {{"buzzer", 0, "the adapter's buzzer rings"}, {"ringer", 1, "the telephone rings"}}));
    all.push_back(Choice(NumberRegister(Field::PriorityPort, 0, Of(&DeviceSettings::PriorityPort), "AT$D3"),
                         "tel.priority-port", "priority incoming port",
                         {{"none", 0, "no priority port"}, {"tel1", 1, "the TEL1 port"}}));
    // This register and the next two share the query "AT$N0". With another query between them,
    // StepsOf would open a second step and send it again.
    all.push_back(GlobalIncoming(
        DataPortFlag(Field::DataGlobalIncoming, Of(&DeviceSettings::DataGlobalIncoming), "AT$N5", AnswerCut::Digit),
        0));
    all.push_back(NoSubaddrIncoming(DataPortFlag(Field::DataNoSubaddrIncoming,
                                                 Of(&DeviceSettings::DataNoSubaddrIncoming), "AT$N6", AnswerCut::Digit),
                                    0));
    // The upper bound is 10, so the cut has to allow one or two digits: "5" followed by CR LF is
    // cut as "5", "10" as "10".
    all.push_back(
        Number(DataPortFlag(Field::IdleMinutes, Of(&DeviceSettings::IdleMinutes), "AT$N9", AnswerCut::OneOrTwoDigits),
               "data.idle-minutes", "no-communication watch time in minutes, 0: no watch", {}, 10));
    // No "=" before the value.
    SettingRegister er = Set(Queried(Field::ErControl, 0, "AT&D?", AnswerCut::Number), "AT&D", ArgumentForm::Number);
    er.number = Of(&DeviceSettings::ErControl);
    // The two choices are 0 and 2; the number 1 has no word.
    all.push_back(Choice(std::move(er), "data.er-control", "ER (DTR) signal control",
                         {{"always-on", 0, "always on"}, {"follow-pc", 2, "follow the computer's ER signal"}}));
    for (int port = 1; port <= kTelPorts; ++port)
        all.push_back(Choice(
            NumberRegister(Field::TelVolume, port, Of(&DeviceSettings::TelVolume, port), "AT&H" + std::to_string(port)),
            TelName(port) + ".volume", "receiver volume of the " + PortMeaning(port),
            {{"low", 0, "low"}, {"standard", 1, "standard"}}));
    AddSpeedDial(all);
    AddTelPorts(all);
    AddPortSettings(all);
    // The gated registers start here; a setting that exists on every firmware belongs above this
    // call.
    AddDataPortBod(all);
    AddTelCommonExtended(all);
    AddForwarding(all);
    return all;
}

}  // namespace

// The first part of a port's setting names: 0 gives "data", 2 gives "tel2".
std::string SettingPortName(int portIndex) { return portIndex == 0 ? "data" : TelName(portIndex); }

// Built on the first call and const from then on. ReadSteps depends on that, because its steps
// hold pointers to these elements.
const std::vector<SettingRegister>& SettingRegisters() {
    static const std::vector<SettingRegister> all = MakeTable();
    return all;
}

// Searches in table order for the exact triple of field, index and entry. Settings that exist once
// use index 0, TEL settings 1 or 2, the information texts 3 or 4. Speed dial also needs the entry:
// TEL2's entry 7 is (Field::SpeedDial, 2, 7). A triple not in the table throws, for instance
// TelVolume with index 0.
const SettingRegister& RegisterOf(Field field, int index, int entry) {
    for (const SettingRegister& r : SettingRegisters())
        if (r.field == field && r.index == index && r.entry == entry) return r;
    throw std::out_of_range("no such register");
}

}  // namespace torva
