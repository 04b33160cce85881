#include <iostream>

#include <nlohmann/json.hpp>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/SettingValues.h"
#include "cli/SettingsOutput.h"
#include "common/EscapedBytes.h"

namespace torva::cli {

namespace {

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Choice: return "choice";
        case ValueKind::Switch: return "switch";
        case ValueKind::Number: return "number";
        case ValueKind::Digits: return "digits";
        case ValueKind::None:
        case ValueKind::Address: break;
    }
    return "";
}

}  // namespace

int RunNames(const GlobalOptions& options) {
    if (options.json) {
        Json out = Json::array();
        for (const SettingDefinition& s : SettingCatalogue()) {
            Json entry = {{"name", s.name},
                          {"type", KindName(s.kind)},
                          {"values", DescribeValues(s)},
                          {"firmware", s.firmware > 0 ? FirmwareText(s.firmware) : "any"},
                          {"meaning", s.meaning}};
            if (s.kind == ValueKind::Choice) {
                Json words = Json::array();
                for (const ChoiceWord& c : s.choices)
                    words.push_back({{"word", c.word},
                                     {"raw", c.raw},
                                     {"firmware", c.firmware > 0 ? FirmwareText(c.firmware) : "any"},
                                     {"meaning", c.meaning}});
                entry["choices"] = words;
            }
            out.push_back(entry);
        }
        std::cout << out.dump(2) << '\n';
        return kDone;
    }
    for (const SettingDefinition& s : SettingCatalogue()) {
        std::cout << s.name << "  " << KindName(s.kind) << ": " << DescribeValues(s);
        if (s.firmware > 0) std::cout << "; firmware " << FirmwareText(s.firmware) << " or later";
        std::cout << "; " << s.meaning << '\n';
        if (s.kind == ValueKind::Choice) {
            for (const ChoiceWord& c : s.choices) std::cout << "    " << c.word << ": " << c.meaning << '\n';
        }
    }
    return kDone;
}

int RunShow(const GlobalOptions& options, const std::vector<std::string>& names, bool raw) {
    // An unknown name throws here, before a connection is made.
    const auto selected = SettingsNamed(names);
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    connection.ReadSettings();
    const DeviceSettings& settings = connection.Settings();

    // A setting the firmware lacks is left out of a group; named on its own it is an error.
    for (const std::string& name : names) {
        std::string error;
        const SettingDefinition* exact = FindSetting(name);
        // Being unavailable is not enough to fail: the version test limits the error to firmware
        // that is too old, so a setting unavailable for another reason is still shown. A name
        // without an exact entry, such as a group's, passes.
        if (exact != nullptr && !AvailableOn(*exact, exact->read(settings), settings.RomVersion, error) &&
            settings.RomVersion < exact->firmware)
            throw CliFailure(kBadUsage, error);
    }
    Json out = Json::object();
    for (const SettingDefinition* s : selected) {
        // With a minimum of 300, a setting is skipped at RomVersion 250 and shown at 300.
        if (settings.RomVersion < s->firmware) continue;
        if (options.json) {
            // Both converters yield UTF-8 text, which dump needs; it escapes control characters
            // itself, so EscapeBytes is left to the plain form.
            out[s->name] = raw ? RawToJson(*s, settings) : ToJson(s->read(settings));
        } else {
            // The adapter's bytes, never a terminal's control sequence.
            std::cout << s->name << " = " << EscapeBytes(raw ? s->rawText(settings) : FormatValue(s->read(settings)))
                      << '\n';
        }
    }
    if (options.json) std::cout << out.dump(2) << '\n';
    return kDone;
}

}  // namespace torva::cli
