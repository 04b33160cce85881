#include "cli/SettingValues.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "common/DigitText.h"
#include "common/EscapedBytes.h"

namespace torva::cli {

namespace {

// A number the record can hold; a backup may carry any of them.
bool FitsTheRecord(long number) { return std::in_range<std::int16_t>(number); }

// A value as the user or a backup file gave it, quoted and escaped, so a
// control byte in it reaches the terminal as text, never as a control.
std::string Quoted(const std::string& text) { return "'" + EscapeBytes(text) + "'"; }

bool OnlyDigits(const SettingDefinition& setting, const std::string& text, std::string& error) {
    if (AllDigits(text)) return true;
    error = setting.name + ": " + Quoted(text) + " holds a character other than the digits 0 to 9";
    return false;
}

}  // namespace

std::string FirmwareText(float version) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(version));
    return text;
}

std::optional<SettingValue> ParseValue(const SettingDefinition& setting, const std::string& text, std::string& error) {
    const std::string at = setting.name + ": ";
    switch (setting.kind) {
        case ValueKind::Choice:
            for (const ChoiceWord& c : setting.choices)
                if (c.word == text) return SettingValue(text);
            error = at + Quoted(text) + " is not one of " + DescribeValues(setting);
            return std::nullopt;
        case ValueKind::Switch:
            if (text == "true" || text == "on" || text == "yes") return SettingValue(true);
            if (text == "false" || text == "off" || text == "no") return SettingValue(false);
            error = at + Quoted(text) + " is not true or false";
            return std::nullopt;
        case ValueKind::Number: {
            if (text.empty() || text.size() > 6 || !AllDigits(text)) {
                error = at + Quoted(text) + " is not a whole number";
                return std::nullopt;
            }
            const SettingValue value = std::stol(text);
            if (!CheckValue(setting, value, error)) return std::nullopt;
            return value;
        }
        case ValueKind::Digits:
            if (!CheckValue(setting, SettingValue(text), error)) return std::nullopt;
            return SettingValue(text);
        case ValueKind::None:
        case ValueKind::Address: break;
    }
    return std::nullopt;
}

bool CheckValue(const SettingDefinition& setting, const SettingValue& value, std::string& error) {
    const std::string at = setting.name + ": ";
    switch (setting.kind) {
        case ValueKind::Choice:
        case ValueKind::Switch:
            if (const auto* raw = std::get_if<long>(&value)) {
                // The adapter's own number, as a backup keeps a value that no
                // word stands for; a value with a word must be given as the word.
                const bool hasWord = setting.kind == ValueKind::Switch
                                         ? (*raw == 0 || *raw == 1)
                                         : std::any_of(setting.choices.begin(), setting.choices.end(),
                                                       [&](const ChoiceWord& c) { return c.raw == *raw; });
                if (!hasWord && FitsTheRecord(*raw)) return true;
                error = at + std::to_string(*raw) + " is not " +
                        (setting.kind == ValueKind::Switch ? "true or false" : "one of " + DescribeValues(setting));
                return false;
            }
            if (setting.kind == ValueKind::Switch) {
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
        case ValueKind::Number: {
            const auto* number = std::get_if<long>(&value);
            if (number == nullptr) {
                error = at + "needs a whole number";
                return false;
            }
            const bool allowed = setting.numbers.empty() ? *number >= setting.minimum && *number <= setting.maximum
                                                         : std::find(setting.numbers.begin(), setting.numbers.end(),
                                                                     *number) != setting.numbers.end();
            if (!allowed) error = at + std::to_string(*number) + " is not " + DescribeValues(setting);
            return allowed;
        }
        case ValueKind::Digits: {
            const auto* text = std::get_if<std::string>(&value);
            if (text == nullptr) {
                error = at + "needs a digit text";
                return false;
            }
            if (!OnlyDigits(setting, *text, error)) return false;
            if (text->size() > setting.maxDigits) {
                error = at + Quoted(*text) + " is longer than " + std::to_string(setting.maxDigits) + " digits";
                return false;
            }
            return true;
        }
        case ValueKind::None:
        case ValueKind::Address: break;
    }
    return false;
}

bool CheckStoredValue(const SettingDefinition& setting, const SettingValue& value, std::string& error) {
    // What the adapter reported may lie outside what a user may give: a
    // number no list offers, an address longer than a screen takes. Only
    // its type and what fits the record and the command are checked.

    // A paired choice (carried by its own row and its companion's) reads as
    // the adapter's number whenever the pair has no word, even a number some
    // word stands for with another companion value.
    const bool pairedChoice = setting.kind == ValueKind::Choice && setting.rows.size() > 1;
    if (setting.kind == ValueKind::Number || pairedChoice) {
        if (const auto* number = std::get_if<long>(&value); number && FitsTheRecord(*number)) return true;
    }
    if (setting.kind == ValueKind::Digits) {
        if (const auto* text = std::get_if<std::string>(&value)) return OnlyDigits(setting, *text, error);
    }
    return CheckValue(setting, value, error);
}

bool AvailableOn(const SettingDefinition& setting, const SettingValue& value, float firmware, std::string& error) {
    if (firmware < setting.firmware) {
        error = setting.name + " needs firmware " + FirmwareText(setting.firmware) + " or later; the adapter has " +
                FirmwareText(firmware);
        return false;
    }
    if (const auto* word = std::get_if<std::string>(&value); word && setting.kind == ValueKind::Choice) {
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
        case ValueKind::Choice:
            for (const ChoiceWord& c : setting.choices)
                add(c.firmware > 0 ? c.word + " (firmware " + FirmwareText(c.firmware) + ")" : c.word);
            return text;
        case ValueKind::Switch: return "true, false";
        case ValueKind::Number:
            if (setting.numbers.empty())
                return std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum);
            for (int n : setting.numbers) add(std::to_string(n));
            return text;
        case ValueKind::Digits: return "up to " + std::to_string(setting.maxDigits) + " digits, empty to clear";
        case ValueKind::None:
        case ValueKind::Address: break;
    }
    return text;
}

}  // namespace torva::cli
