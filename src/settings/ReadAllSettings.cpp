/*
 * Reads the adapter's settings by walking the register table: neighbouring registers with the same
 * query become one step, a step sends its query once, and its registers cut their own values from
 * the answer into DeviceSettings. The version answer must come before the gated steps, because
 * RomVersion decides whether they are sent. A failure ends the walk at once and is returned as a
 * ReadFailure, which Describe puts into words.
 */
#include "settings/ReadAllSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "settings/AnswerCuts.h"
#include "settings/NumberConversion.h"

namespace torva {

namespace {

// Only neighbours merge, so registers sharing a query must stand together in the table, as the
// three of "AT$N0" do. The steps keep pointers into the table, which must therefore outlive them
// and not be resized.
std::vector<ReadStep> StepsOf(const std::vector<SettingRegister>& table) {
    std::vector<ReadStep> steps;
    for (const SettingRegister& r : table) {
        if (steps.empty() || steps.back().query != r.query) steps.push_back({r.query, {}});
        steps.back().registers.push_back(&r);
    }
    return steps;
}

// Leaves the field as it was when there is no value.
bool Store(const std::optional<std::int16_t>& value, std::int16_t& field) {
    if (!value) return false;
    field = *value;
    return true;
}

// Cuts the register's value out of the answer and stores it; false when the
// answer is too short for the cut or the number does not fit.
bool StoreFromAnswer(const SettingRegister& r, const std::string& answer, DeviceSettings& s) {
    switch (r.cut) {
        case AnswerCut::Text:
        case AnswerCut::Number: {
            const auto value = ValueCut(answer, r.answerName);
            if (!value) return false;
            if (r.cut == AnswerCut::Number) return Store(ToInt16(*value), r.number(s));
            r.text(s) = *value;
            return true;
        }
        case AnswerCut::Digit: return Store(ToInt16(DigitCut(answer, r.answerName)), r.number(s));
        case AnswerCut::OneOrTwoDigits: return Store(ToInt16(OneOrTwoDigitCut(answer, r.answerName)), r.number(s));
        case AnswerCut::Address: {
            const auto entry = AddressSplit(answer, r.answerName);
            if (!entry) return false;
            r.text(s) = entry->Address;
            r.subaddress(s) = entry->Subaddress;
            return true;
        }
    }
    return false;
}

}  // namespace

// Built on the first call and kept, which works because SettingRegisters returns a table of static
// lifetime.
const std::vector<ReadStep>& ReadSteps() {
    static const std::vector<ReadStep> steps = StepsOf(SettingRegisters());
    return steps;
}

std::string ReadFailure::Describe() const {
    // None leaves the switch; only then do noVersion and the last text apply, since the answer did
    // arrive.
    switch (exchange) {
        case ExchangeFailure::NotSent: return "could not send " + query + ": " + link.Describe();
        case ExchangeFailure::ReadFailed: return "the answer to " + query + " could not be read: " + link.Describe();
        case ExchangeFailure::NoAnswer:
            return "no answer to " + query + " within " + std::to_string(CommandExchange::kByteTimeoutSeconds) + " s";
        case ExchangeFailure::Refused: return "ERROR to " + query;
        case ExchangeFailure::Unfinished: return "the answer to " + query + " never ended";
        case ExchangeFailure::UnexpectedForm: return "an answer to " + query + " too short to hold its result code";
        case ExchangeFailure::None: break;
    }
    if (noVersion) return "no firmware version (no \"V\") in the answer to " + query;
    return "an answer to " + query + " that holds no usable value";
}

std::optional<float> VersionFromInfoText(const std::string& versionText) {
    // The last "V" counts, whatever stands before it: a text ending in "V1.20" gives 1.2, and a
    // "V" with no number after it gives 0.
    const auto v = versionText.rfind('V');
    if (v == std::string::npos) return std::nullopt;
    const double version = LeadingNumber(versionText.substr(v + 1));
    // A digit run too large for a float ends here, before a cast that would be undefined.
    if (!(std::fabs(version) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(version);
}

std::optional<ReadFailure> ReadAllSettingsOrFailure(CommandExchange& exchange, DeviceSettings& s,
                                                    const ReadProgress& stepDone) {
    // Skipped steps do not count, so a full read ends with done equal to total.
    std::size_t done = 0;
    for (const ReadStep& step : ReadSteps()) {
        // Never queried below its firmware (the gated registers come last).
        if (!step.registers.front()->ExistsOn(s)) continue;
        std::string answer;
        if (!exchange.QueryCommand(step.query, answer))
            return ReadFailure{step.query, exchange.LastFailure(), exchange.LastLinkFault()};
        for (const SettingRegister* r : step.registers) {
            // Registers already stored from this answer keep their new values when a later one
            // fails.
            if (!StoreFromAnswer(*r, answer, s)) return ReadFailure{step.query};
            if (!r->givesFirmware) continue;
            const auto version = VersionFromInfoText(r->text(s));
            if (!version) return ReadFailure{step.query, ExchangeFailure::None, {}, true};
            // Set inside the loop so that the ExistsOn test of the next step already uses this
            // version, not the one s came in with.
            s.RomVersion = *version;
        }
        if (stepDone) {
            // The firmware, learned from the first answers, decides how many there are.
            const auto total = std::count_if(ReadSteps().begin(), ReadSteps().end(),
                                             [&](const ReadStep& r) { return r.registers.front()->ExistsOn(s); });
            stepDone(++done, static_cast<std::size_t>(total));
        }
    }
    return std::nullopt;
}

bool ReadAllSettings(CommandExchange& exchange, DeviceSettings& settings) {
    return !ReadAllSettingsOrFailure(exchange, settings);
}

}  // namespace torva
