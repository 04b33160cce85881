#include "settings/ReadAllSettings.h"

#include <cmath>
#include <limits>
#include <string>

#include "settings/AnswerCuts.h"
#include "settings/NumberConversion.h"
#include "settings/TelPortLetter.h"

namespace torva {

namespace {

// The name an answer gives its value: the query without "?", then " = ".
std::string AnswerKey(const std::string& query) {
    std::string name = query;
    if (!name.empty() && name.back() == '?') name.pop_back();
    return name + " = ";
}

std::string TwoDigits(int number) {
    return std::string(1, static_cast<char>('0' + number / 10)) + static_cast<char>('0' + number % 10);
}

class SettingsQueries {
public:
    explicit SettingsQueries(CommandExchange& exchange) : exchange_(exchange) {}

    bool Answer(const std::string& query, std::string& answer) {
        answer.clear();
        return exchange_.QueryCommand(query, answer);
    }

    bool Text(const std::string& query, std::string& field) {
        std::string answer;
        if (!Answer(query, answer)) return false;
        const auto value = ValueCut(answer, AnswerKey(query));
        if (!value) return false;
        field = *value;
        return true;
    }

    bool Number(const std::string& query, std::int16_t& field) {
        std::string text;
        if (!Text(query, text)) return false;
        return Store(ToInt16(text), field);
    }

    bool Digit(const std::string& query, std::int16_t& field) {
        std::string answer;
        if (!Answer(query, answer)) return false;
        return Store(ToInt16(DigitCut(answer, AnswerKey(query))), field);
    }

    bool Address(const std::string& query, AddressEntry& field) {
        std::string answer;
        if (!Answer(query, answer)) return false;
        const auto entry = AddressSplit(answer, AnswerKey(query));
        if (!entry) return false;
        field = *entry;
        return true;
    }

    static bool Store(const std::optional<std::int16_t>& value, std::int16_t& field) {
        if (!value) return false;
        field = *value;
        return true;
    }

private:
    CommandExchange& exchange_;
};

bool ReadDataPortFlags(SettingsQueries& queries, DeviceSettings& s) {
    std::string answer;
    if (!queries.Answer("AT$N0", answer)) return false;
    return SettingsQueries::Store(ToInt16(DigitCut(answer, "AT$N5 = ")), s.DataGlobalIncoming) &&
           SettingsQueries::Store(ToInt16(DigitCut(answer, "AT$N6 = ")), s.DataNoSubaddrIncoming) &&
           SettingsQueries::Store(ToInt16(OneOrTwoDigitCut(answer, "AT$N9 = ")), s.IdleMinutes);
}

bool ReadSpeedDial(SettingsQueries& queries, DeviceSettings& s) {
    for (int port = 1; port <= kTelPorts; ++port) {
        for (int entry = 0; entry < kSpeedDialEntries; ++entry) {
            const std::string query = "AT&Z" + std::to_string(port) + TwoDigits(entry) + "?";
            if (!queries.Address(query, s.SpeedDial[port][entry])) return false;
        }
    }
    return true;
}

bool ReadTelPorts(SettingsQueries& queries, DeviceSettings& s) {
    for (int port = 1; port <= kTelPorts; ++port) {
        const std::string prefix = std::string("AT$") + TelPortLetter(port);
        if (!queries.Digit(prefix + "1?", s.TelClass[port]) ||
            !queries.Digit(prefix + "3?", s.TelIdentIncoming[port]) ||
            !queries.Digit(prefix + "5?", s.TelGlobalIncoming[port]) ||
            !queries.Digit(prefix + "6?", s.TelNoSubaddrIncoming[port]) ||
            !queries.Digit(prefix + "8?", s.TelRingSignal[port]))
            return false;
    }
    return true;
}

bool ReadSelfAddresses(SettingsQueries& queries, DeviceSettings& s) {
    // TEL1, TEL2, then the data port.
    const std::pair<const char*, int> queryAndIndex[] = {{"AT#ZA?", 1}, {"AT#ZB?", 2}, {"AT#Z?", 0}};
    for (const auto& [query, index] : queryAndIndex) {
        AddressEntry entry{s.SelfAddress[index], s.SelfSubaddress[index]};
        if (!queries.Address(query, entry)) return false;
        s.SelfAddress[index] = entry.Address;
        s.SelfSubaddress[index] = entry.Subaddress;
    }
    return true;
}

bool ReadExtendedSettings(SettingsQueries& queries, DeviceSettings& s) {
    if (!queries.Number("AT$M1?", s.BacpOn) || !queries.Number("AT$M2?", s.ResourceBod) ||
        !queries.Number("AT$M3?", s.ThroughputBod) || !queries.Number("AT$M4?", s.LinkAddSeconds) ||
        !queries.Number("AT$M5?", s.LinkDropSeconds) || !queries.Number("AT$M6?", s.LinkAddPercent) ||
        !queries.Number("AT$M7?", s.LinkDropPercent))
        return false;
    if (!queries.Number("AT$D5?", s.ThreeWayCall) || !queries.Number("AT$D6?", s.TransferInCall) ||
        !queries.Number("AT$D7?", s.CallForward) || !queries.Number("AT$D8?", s.TalkerSwitchSeconds))
        return false;
    if (!queries.Number("AT$Z5?", s.ForwardAnnounce)) return false;
    for (int entry = 1; entry <= kForwardEntries; ++entry) {
        if (!queries.Address("AT$Z" + std::to_string(entry - 1) + "?", s.ForwardSource[entry])) return false;
    }
    for (int entry = 1; entry <= kForwardEntries; ++entry) {
        if (!queries.Text("AT$Y" + std::to_string(entry - 1) + "?", s.ForwardTarget[entry])) return false;
    }
    return true;
}

}  // namespace

std::optional<float> VersionFromInfoText(const std::string& versionText) {
    const auto v = versionText.rfind('V');
    if (v == std::string::npos) return std::nullopt;
    const double version = LeadingNumber(versionText.substr(v + 1));
    if (!(std::fabs(version) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(version);
}

bool ReadAllSettings(CommandExchange& exchange, DeviceSettings& s) {
    SettingsQueries queries(exchange);
    if (!queries.Text("ATI3", s.InfoText[3])) return false;
    const auto version = VersionFromInfoText(s.InfoText[3]);
    if (!version) return false;
    s.RomVersion = *version;

    if (!queries.Text("ATI4", s.InfoText[4])) return false;
    if (!queries.Number("AT$D2?", s.PowerFailRing) || !queries.Number("AT$D3?", s.PriorityPort)) return false;
    if (!ReadDataPortFlags(queries, s)) return false;
    if (!queries.Number("AT&D?", s.ErControl)) return false;
    if (!queries.Number("AT&H1?", s.TelVolume[1]) || !queries.Number("AT&H2?", s.TelVolume[2])) return false;
    if (!ReadSpeedDial(queries, s) || !ReadTelPorts(queries, s)) return false;
    for (int index = 0; index < 3; ++index) {
        if (!queries.Number("ATC" + std::to_string(index) + "?", s.CallerIdNotify[index])) return false;
    }
    if (!ReadSelfAddresses(queries, s)) return false;
    if (!queries.Number("AT\\T1/2*?", s.TelCallWaiting[1]) || !queries.Number("AT\\T2/2*?", s.TelCallWaiting[2]) ||
        !queries.Number("AT\\T1/1*?", s.TelCallReject[1]) || !queries.Number("AT\\T2/1*?", s.TelCallReject[2]))
        return false;

    if (!HasExtendedSettings(s)) return true;
    return ReadExtendedSettings(queries, s);
}

}  // namespace torva
