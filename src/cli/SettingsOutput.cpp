#include "cli/SettingsOutput.h"

#include <cstdint>
#include <limits>

#include "cli/CliFailure.h"

namespace torva::cli {

std::string Latin1ToUtf8(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, a byte above 0x7F would be negative and pass the test for ASCII.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            text += c;
        } else {
            // Two bytes carry the top two and the low six bits: 0xE9 gives 0xC3 0xA9.
            text += static_cast<char>(0xC0 | (u >> 6));
            text += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return text;
}

Json ToJson(const SettingValue& value) {
    // A digit text comes from the adapter and may hold any byte.
    if (const auto* text = std::get_if<std::string>(&value)) return Latin1ToUtf8(*text);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    return std::get<long>(value);
}

Json RawToJson(const SettingDefinition& setting, const DeviceSettings& settings) {
    const std::string raw = setting.rawText(settings);
    if (setting.kind == ValueKind::Digits || raw.find('/') != std::string::npos) return Latin1ToUtf8(raw);
    return std::stol(raw);
}

std::optional<SettingValue> FromJson(const Json& value) {
    if (value.is_string()) return SettingValue(value.get<std::string>());
    if (value.is_boolean()) return SettingValue(value.get<bool>());
    // Compared as the JSON number it is, so that none wraps round.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<long>::max()))
            return SettingValue(static_cast<long>(number));
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<long>::min() && number <= std::numeric_limits<long>::max())
            return SettingValue(static_cast<long>(number));
    }
    return std::nullopt;
}

std::vector<const SettingDefinition*> SettingsNamed(const std::vector<std::string>& names) {
    const auto& catalogue = SettingCatalogue();
    if (names.empty()) {
        std::vector<const SettingDefinition*> all;
        for (const SettingDefinition& s : catalogue) all.push_back(&s);
        return all;
    }
    // Marking by position removes duplicates and restores catalogue order: entry 3, then a group
    // of 1 and 3, gives 1, 3.
    std::vector<bool> chosen(catalogue.size(), false);
    for (const std::string& name : names) {
        const auto selected = SelectSettings(name);
        if (selected.empty()) throw CliFailure(kBadUsage, "unknown setting " + name + " (torvactl names lists them)");
        // The subtraction needs pointers into this same catalogue.
        for (const SettingDefinition* s : selected) chosen[static_cast<std::size_t>(s - catalogue.data())] = true;
    }
    std::vector<const SettingDefinition*> result;
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (chosen[i]) result.push_back(&catalogue[i]);
    return result;
}

}  // namespace torva::cli
