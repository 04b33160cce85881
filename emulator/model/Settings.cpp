/*
 * Holds the list of settings the adapter knows and the rules for their values. MakeSettings builds
 * the list once through small helpers, and Settings() hands out that one list. The command table
 * derives its query and set commands from it, and FactoryReset walks it to restore defaults.
 * ParseArgument decides which argument texts a set command accepts and in what form they are kept.
 * A new setting therefore needs just one more entry here.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/AdapterState.h"

namespace torva::emulator::detail {

namespace {

constexpr std::size_t kMaxAddressDigits = 32;
constexpr std::size_t kMaxSubaddressDigits = 19;
constexpr std::size_t kMaxNumberDigits = 3;  // the adapter's registers hold a byte
constexpr int kMaxNumber = 255;

bool AllDigits(std::string_view text) {
    // True for empty text as well, so callers that need at least one digit test for that
    // themselves.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Builds a setting that a factory reset restores. With withEquals the set command reads "AT$D2=1";
// without it the value follows the name directly, as in "AT&D2".
Setting Number(std::string name, std::string factory, std::string demo, bool firmware12 = false,
               bool withEquals = true) {
    Setting s;
    s.query = name + "?";
    s.setPrefix = withEquals ? name + "=" : name;
    // The name is moved away here, so the query and the prefix must be built from it before this
    // line.
    s.name = std::move(name);
    s.argument = Argument::Number;
    s.firmware12 = firmware12;
    s.factory = std::move(factory);
    s.demo = std::move(demo);
    return s;
}

// Builds a setting that survives a factory reset. The factory field stays empty because
// FactoryReset skips these entries and never reads it. The caller gives the set prefix in full,
// with or without "=".
Setting Kept(std::string name, std::string setPrefix, Argument argument, std::string demo, bool firmware12 = false) {
    Setting s;
    s.query = name + "?";
    s.name = std::move(name);
    s.setPrefix = std::move(setPrefix);
    s.argument = argument;
    s.firmware12 = firmware12;
    s.keptByFactoryReset = true;
    s.demo = std::move(demo);
    return s;
}

// "AT$N0" answers the whole register bank; only some registers can be set.
Setting NRegister(int index, std::string factory, std::string demo, bool settable) {
    Setting s;
    // No query is set, so AddSettingCommands makes no "AT$N5?" command and the register is read
    // through "AT$N0" alone. A register that is not settable gets no command of its own, but its
    // entry is still needed for that group answer.
    s.name = "AT$N" + std::to_string(index);
    if (settable) {
        s.setPrefix = s.name + "=";
        s.argument = Argument::Number;
    }
    s.factory = std::move(factory);
    s.demo = std::move(demo);
    return s;
}

// A demo table with full entries, entries with a subaddress and gaps.
std::string DemoSpeedDial(int port, int entry) {
    // The last entry carries a 19-digit subaddress, the longest that ParseArgument accepts.
    static const std::array<const char*, 20> tel1 = {"0312345678",
                                                     "0335551234/12",
                                                     "117",
                                                     "",
                                                     "0120444444/3",
                                                     "0452221111",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "0612345678",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "0899999999/1234567890123456789"};
    static const std::array<const char*, 20> tel2 = {
        "0311112222/1", "", "0459876543", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    // The index is not checked: entry must lie in 0 to 19. Any port other than 1 gets the second
    // table.
    return (port == 1 ? tel1 : tel2)[static_cast<std::size_t>(entry)];
}

std::vector<Setting> MakeSettings() {
    std::vector<Setting> all;
    all.push_back(Number("AT$D2", "0", "1"));  // PowerFailRing
    all.push_back(Number("AT$D3", "0", "0"));  // PriorityPort

    // All nine registers must be listed, since NRegisterLines looks up "AT$N1" to "AT$N9" and
    // throws on a gap.
    all.push_back(NRegister(1, "0", "0", false));
    all.push_back(NRegister(2, "1", "1", false));
    all.push_back(NRegister(3, "0", "0", false));
    all.push_back(NRegister(4, "3", "3", false));
    all.push_back(NRegister(5, "0", "1", true));  // DataGlobalIncoming
    all.push_back(NRegister(6, "0", "0", true));  // DataNoSubaddrIncoming
    all.push_back(NRegister(7, "0", "0", false));
    all.push_back(NRegister(8, "15", "15", false));
    all.push_back(NRegister(9, "0", "10", true));  // IdleMinutes

    // The prefix here is the bare name, so "AT&D2" stores 2. The query "AT&D?" begins with the
    // same text and is told apart only because exact commands are searched first.
    all.push_back(Number("AT&D", "2", "0", false, false));  // ErControl
    all.push_back(Number("AT&H1", "1", "1"));               // TelVolume
    all.push_back(Number("AT&H2", "1", "0"));

    for (int port = 1; port <= 2; ++port) {
        for (int entry = 0; entry < 20; ++entry) {
            // Entries are padded to two digits, giving "AT&Z100" to "AT&Z119" for port 1 and
            // "AT&Z200" to "AT&Z219" for port 2. The fixed width keeps one entry's name from being
            // the start of another's.
            std::string name = "AT&Z" + std::to_string(port) + (entry < 10 ? "0" : "") + std::to_string(entry);
            all.push_back(Kept(name, name + "=", Argument::Address, DemoSpeedDial(port, entry)));
        }
    }

    // TelClass, TelIdentIncoming, TelGlobalIncoming, TelNoSubaddrIncoming, TelRingSignal
    all.push_back(Number("AT$A1", "0", "0"));
    all.push_back(Number("AT$A3", "0", "1"));
    all.push_back(Number("AT$A5", "0", "0"));
    all.push_back(Number("AT$A6", "0", "0"));
    all.push_back(Number("AT$A8", "0", "0"));
    all.push_back(Number("AT$B1", "0", "1"));
    all.push_back(Number("AT$B3", "0", "0"));
    all.push_back(Number("AT$B5", "0", "1"));
    all.push_back(Number("AT$B6", "0", "0"));
    all.push_back(Number("AT$B8", "0", "1"));

    // CallerIdNotify: "ATC1" followed directly by the value.
    all.push_back(Number("ATC0", "2", "0", false, false));
    // "ATC12" is read as the name "ATC1" with the value 2.
    all.push_back(Number("ATC1", "2", "1", false, false));
    all.push_back(Number("ATC2", "2", "2", false, false));

    // Own addresses, no "=" before the argument.
    all.push_back(Kept("AT#ZA", "AT#ZA", Argument::Address, "0312345678/1"));
    all.push_back(Kept("AT#ZB", "AT#ZB", Argument::Address, "0312345679"));
    // This prefix is also the start of the two above. The order here does not matter, because
    // CommandTable::Add sorts by length and so tries "AT#ZA" and "AT#ZB" before "AT#Z".
    all.push_back(Kept("AT#Z", "AT#Z", Argument::Address, "0312345670/22"));

    // TelCallWaiting and TelCallReject (1: no rejection).
    all.push_back(Number("AT\\T1/2*", "0", "1", false, false));
    // The "*" belongs to the name, and the value follows it: "AT\T2/2*1" stores 1 under
    // "AT\T2/2*".
    all.push_back(Number("AT\\T2/2*", "0", "2", false, false));
    all.push_back(Number("AT\\T1/1*", "1", "1", false, false));
    all.push_back(Number("AT\\T2/1*", "1", "0", false, false));

    // Firmware 1.2: bandwidth on demand of the data port.
    all.push_back(Number("AT$M1", "0", "1", true));    // BacpOn
    all.push_back(Number("AT$M2", "0", "2", true));    // ResourceBod
    all.push_back(Number("AT$M3", "0", "1", true));    // ThroughputBod
    all.push_back(Number("AT$M4", "10", "30", true));  // LinkAddSeconds
    all.push_back(Number("AT$M5", "10", "20", true));  // LinkDropSeconds
    all.push_back(Number("AT$M6", "80", "70", true));  // LinkAddPercent
    all.push_back(Number("AT$M7", "30", "20", true));  // LinkDropPercent

    // Firmware 1.2: TEL common settings and call forwarding.
    all.push_back(Number("AT$D5", "0", "1", true));  // ThreeWayCall
    all.push_back(Number("AT$D6", "0", "1", true));  // TransferInCall
    all.push_back(Number("AT$D7", "0", "1", true));  // CallForward
    all.push_back(Number("AT$D8", "5", "3", true));  // TalkerSwitchSeconds
    all.push_back(Number("AT$Z5", "0", "2", true));  // ForwardAnnounce
    all.push_back(Kept("AT$Z0", "AT$Z0=", Argument::Address, "0312345678", true));
    all.push_back(Kept("AT$Z1", "AT$Z1=", Argument::Address, "0312345601/5", true));
    all.push_back(Kept("AT$Z2", "AT$Z2=", Argument::Address, "", true));
    // Unlike the three addresses above, a Target takes no "/" and subaddress.
    all.push_back(Kept("AT$Y0", "AT$Y0=", Argument::Target, "09012345678", true));
    all.push_back(Kept("AT$Y1", "AT$Y1=", Argument::Target, "0451234567", true));
    all.push_back(Kept("AT$Y2", "AT$Y2=", Argument::Target, "", true));
    return all;
}

}  // namespace

const std::vector<Setting>& Settings() {
    // Built on the first call and kept until the program ends, so callers may hold references into
    // the list.
    static const std::vector<Setting> all = MakeSettings();
    return all;
}

// On refusal value is left untouched, so it may be used only after a true result.
bool ParseArgument(Argument kind, std::string_view text, std::string& value) {
    switch (kind) {
        case Argument::None: return false;
        case Argument::Number: {
            // The length limit comes before the conversion, so at most three digits reach atoi and
            // it cannot overflow.
            if (text.empty() || text.size() > kMaxNumberDigits || !AllDigits(text)) return false;
            // The adapter's numbers carry no leading zeros ("7", never "07"): a
            // writer that pads is caught here rather than by a quiet acceptance.
            if (text.size() > 1 && text.front() == '0') return false;
            int number = std::atoi(std::string(text).c_str());
            // Three digits still allow up to 999: "255" passes, "256" is refused here.
            if (number > kMaxNumber) return false;
            value = std::to_string(number);
            return true;
        }
        case Argument::Target:
            // "#" is the only way to empty the value; an argument with no text at all is refused
            // below.
            if (text == "#") {
                value.clear();
                return true;
            }
            if (text.empty() || text.size() > kMaxAddressDigits || !AllDigits(text)) return false;
            value = text;
            return true;
        case Argument::Address: {
            if (text == "#") {
                value.clear();
                return true;
            }
            const auto slash = text.find('/');
            // Without a slash find gives npos, and substr then takes the whole text as the
            // address.
            const std::string_view address = text.substr(0, slash);
            if (address.size() > kMaxAddressDigits || !AllDigits(address)) return false;
            if (slash == std::string_view::npos) {
                // The address part may be empty only when a subaddress follows it.
                if (address.empty()) return false;
            } else {
                const std::string_view sub = text.substr(slash + 1);
                // A second slash ends up in the subaddress and fails the digit test, so "12/3/4"
                // is refused.
                if (sub.empty() || sub.size() > kMaxSubaddressDigits || !AllDigits(sub)) return false;
            }
            // Kept as written, slash included, because a query answers this text unchanged.
            value = text;
            return true;
        }
    }
    return false;
}

void FactoryReset(AdapterState& state) {
    for (const Setting& s : Settings()) {
        // Writing through [] also creates entries that are missing, so every setting not marked as
        // kept has a value afterwards. The demo values play no part here.
        if (!s.keptByFactoryReset) state.values[s.name] = s.factory;
    }
    // Echo and result-code form are not in the settings list, so they are restored separately.
    state.echo = true;
    state.wordCodes = true;
}

}  // namespace torva::emulator::detail
