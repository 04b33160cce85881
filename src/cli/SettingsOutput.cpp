#include "cli/SettingsOutput.h"

#include "cli/CliFailure.h"

namespace torva::cli {

std::string Latin1ToUtf8(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (u >> 6));
            text += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return text;
}

Json ToJson(const SettingValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    return std::get<long>(value);
}

Json RawToJson(const SettingDefinition& setting, const DeviceSettings& settings) {
    const std::string raw = setting.rawText(settings);
    if (setting.kind == SettingKind::Digits || raw.find('/') != std::string::npos) return raw;
    return std::stol(raw);
}

std::optional<SettingValue> FromJson(const Json& value) {
    if (value.is_string()) return SettingValue(value.get<std::string>());
    if (value.is_boolean()) return SettingValue(value.get<bool>());
    if (value.is_number_integer()) return SettingValue(value.get<long>());
    return std::nullopt;
}

std::vector<const SettingDefinition*> SettingsNamed(const std::vector<std::string>& names) {
    const auto& catalogue = SettingCatalogue();
    if (names.empty()) {
        std::vector<const SettingDefinition*> all;
        for (const SettingDefinition& s : catalogue) all.push_back(&s);
        return all;
    }
    std::vector<bool> chosen(catalogue.size(), false);
    for (const std::string& name : names) {
        const auto selected = SelectSettings(name);
        if (selected.empty())
            throw CliFailure(kBadUsage, "unknown setting " + name + " (torvactl names lists them)");
        for (const SettingDefinition* s : selected) chosen[static_cast<std::size_t>(s - catalogue.data())] = true;
    }
    std::vector<const SettingDefinition*> result;
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (chosen[i]) result.push_back(&catalogue[i]);
    return result;
}

}  // namespace torva::cli
