#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/SettingCatalogue.h"

namespace torva::cli {

// JSON keeps its members in the order they were added: the catalogue's.
using Json = nlohmann::ordered_json;

// The adapter's texts are bytes; JSON wants UTF-8, so each byte above
// ASCII becomes the character of that number.
std::string Latin1ToUtf8(const std::string& bytes);

// A value for a JSON document: words and digit texts as strings (bytes
// above ASCII as by Latin1ToUtf8), switches as booleans, numbers as numbers.
Json ToJson(const SettingValue& value);
// The adapter's own numbers: a number where the setting is one field, a
// text where it is a digit text or a pair ("1/0").
Json RawToJson(const SettingDefinition& setting, const DeviceSettings& settings);
// A JSON value as a setting's value; nothing when its JSON type is wrong
// or it is a whole number too large for one.
std::optional<SettingValue> FromJson(const Json& value);

// The settings named on the command line (names or groups), each once, in
// catalogue order; all of them when none is named. Throws a usage failure
// for an unknown name.
std::vector<const SettingDefinition*> SettingsNamed(const std::vector<std::string>& names);

}  // namespace torva::cli
