#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "session/Session.h"
#include "settings/DeviceSettings.h"

namespace torva {

// Port indices: 0 data port, 1 TEL1, 2 TEL2.
// The order in which ClearCharges resets the ports.
inline constexpr std::array<int, 3> kChargeClearingOrder{1, 2, 0};
std::string LastChargeQuery(int port);     // "AT\Y1"
std::string TotalChargeQuery(int port);    // "AT\C10"
std::string ClearChargeCommand(int port);  // "AT\C11"

// The value of a charge answer (CR LF, key, value, CR LF): everything after
// the key but the final CR LF, unchanged. An answer without its key is cut as
// if the key stood at its very start. Nothing when the answer is shorter than
// the key plus four characters.
std::optional<std::string> ChargeValue(const std::string& answer, const std::string& key);

enum class ChargeGroup { Last, Total };
// Told when all three charges of a group have been read, so that a screen
// shows the group's values together.
using ChargeGroupRead = std::function<void(ChargeGroup)>;
// Told when the adapter has reset one port's accumulated charge.
using ChargeCleared = std::function<void(int port)>;

// Reads the last charges, then the accumulated charges, each group in the
// order data port, TEL1, TEL2, into display. Every value is stored as it
// arrives; false at the first failed query, the rest is not sent.
bool ReadCharges(Session& session, DisplayData& display, const ChargeGroupRead& groupRead = {});

// Resets the accumulated charges in the order TEL1, TEL2, data port, each
// cleared one set to "0", then reads every charge again. False at the first
// failure; nothing after it is sent.
bool ClearCharges(Session& session, DisplayData& display, const ChargeCleared& cleared = {},
                  const ChargeGroupRead& groupRead = {});

}  // namespace torva
