#pragma once

#include <optional>
#include <string>

#include "cli/SettingCatalogue.h"

namespace torva::cli {

// A value from command-line text; on failure the reason, naming the
// setting and the value, in error.
std::optional<SettingValue> ParseValue(const SettingDefinition& setting, const std::string& text, std::string& error);

// Whether a value exists for the setting at all and on the given firmware
// (0: firmware not yet known); the reason in error. CheckValue binds what a
// user gives: the screen's list, range and lengths. CheckStoredValue takes
// what the adapter may have reported (a backup): any number the record
// holds, a digit text of any length.
bool CheckValue(const SettingDefinition& setting, const SettingValue& value, std::string& error);
bool CheckStoredValue(const SettingDefinition& setting, const SettingValue& value, std::string& error);
bool AvailableOn(const SettingDefinition& setting, const SettingValue& value, float firmware, std::string& error);

// Text of a value, as "show" prints it.
std::string FormatValue(const SettingValue& value);
// The allowed values, as "names" lists them.
std::string DescribeValues(const SettingDefinition& setting);
// The firmware text of a gate ("1.20").
std::string FirmwareText(float version);

}  // namespace torva::cli
