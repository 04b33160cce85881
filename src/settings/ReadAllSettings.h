#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/CommandExchange.h"
#include "settings/DeviceSettings.h"
#include "settings/SettingRegister.h"

namespace torva {

// One query of the read and the registers its answer fills, in order.
struct ReadStep {
    std::string query;
    std::vector<const SettingRegister*> registers;
};

// The read as data: the register table's queries in its order, registers
// that share an answer in one step.
const std::vector<ReadStep>& ReadSteps();

// Where and how a read ended early.
struct ReadFailure {
    std::string query;
    ExchangeFailure exchange = ExchangeFailure::None;  // None: the answer came but was not usable
    LinkFault link{};                                  // why the port failed, with NotSent and ReadFailed
    bool noVersion = false;                            // the version text held no "V"

    // What ended the read, naming the query: a failed port with the
    // system's reason, no answer within the time-out, the adapter's ERROR,
    // or an answer without a usable value.
    std::string Describe() const;
};

// Fills the settings from the adapter, one query after another in a fixed
// order, each field stored as soon as its answer is in. The first failed
// query or unusable answer ends the read with false; fields not reached
// keep what they held. 68 queries below firmware 1.2, 86 from 1.2 on.
bool ReadAllSettings(CommandExchange& exchange, DeviceSettings& settings);
// The same read; nothing on success, else the step that ended it. After
// each query, stepDone is told the queries done and the queries the read
// makes in all on this firmware.
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;
std::optional<ReadFailure> ReadAllSettingsOrFailure(CommandExchange& exchange, DeviceSettings& settings,
                                                    const ReadProgress& stepDone = {});

// The firmware version after the last "V" of the version text; nothing
// when the text holds no "V".
std::optional<float> VersionFromInfoText(const std::string& versionText);

}  // namespace torva
