/*
 * Builds the charge commands for a port and runs them through the session's command exchange. A
 * read takes the last charges of the three ports, then their totals, and stores each value in
 * DisplayData. A clear resets the ports one by one and ends with a full read, so the adapter's own
 * figures replace the zeros set meanwhile.
 */
#include "display/ChargeCommands.h"

#include <array>

#include "exchange/AnswerValue.h"

namespace torva {

namespace {

constexpr std::array<int, 3> kReadingOrder{0, 1, 2};

// Reads one group into values; false at the first failed query.
bool ReadGroup(CommandExchange& exchange, std::string (*query)(int), PerPortIndex<std::string>& values) {
    for (const int port : kReadingOrder) {
        const std::string command = query(port);
        std::string answer;
        if (!exchange.QueryCommand(command, answer)) return false;
        // The answer repeats the command before the value: for port 1 the total is looked up
        // behind "AT\C10 = ".
        const std::optional<std::string> value = ChargeValue(answer, command + " = ");
        if (!value) return false;
        values[static_cast<std::size_t>(port)] = *value;
    }
    return true;
}

}  // namespace

std::string LastChargeQuery(int port) { return "AT\\Y" + std::to_string(port); }
// The port digit comes first, then 0 to read or 1 to clear: port 2 gives "AT\C20" and "AT\C21".
std::string TotalChargeQuery(int port) { return "AT\\C" + std::to_string(port) + "0"; }
std::string ClearChargeCommand(int port) { return "AT\\C" + std::to_string(port) + "1"; }

std::optional<std::string> ChargeValue(const std::string& answer, const std::string& key) {
    return ValueCut(answer, key);
}

bool ReadCharges(Session& session, DisplayData& display, const ChargeGroupRead& groupRead) {
    CommandExchange& exchange = session.Exchange();
    if (!ReadGroup(exchange, LastChargeQuery, display.LastCharge)) return false;
    if (groupRead) groupRead(ChargeGroup::Last);
    if (!ReadGroup(exchange, TotalChargeQuery, display.TotalCharge)) return false;
    if (groupRead) groupRead(ChargeGroup::Total);
    return true;
}

bool ClearCharges(Session& session, DisplayData& display, const ChargeCleared& cleared,
                  const ChargeGroupRead& groupRead) {
    for (const int port : kChargeClearingOrder) {
        // Ports cleared before the failure stay cleared and keep their "0"; nothing is rolled
        // back.
        if (!session.Exchange().SendCommand(ClearChargeCommand(port))) return false;
        display.TotalCharge[static_cast<std::size_t>(port)] = "0";
        if (cleared) cleared(port);
    }
    return ReadCharges(session, display, groupRead);
}

}  // namespace torva
