#pragma once

#include <string>
#include <vector>

#include "cli/SettingCatalogue.h"
#include "cli/SettingsOutput.h"
#include "exchange/CommandExchange.h"
#include "settings/DeviceSettings.h"

namespace torva::cli {

// A setting and the value it is to take.
struct Assignment {
    const SettingDefinition* setting;
    SettingValue value;
};

// The settings as they are to be: current with every assignment stored.
// Each value must exist on the adapter's firmware, and a row the screen
// checks must not be left with a subaddress but no address; otherwise a
// usage failure, before anything is sent.
DeviceSettings ApplyAssignments(const DeviceSettings& current, const std::vector<Assignment>& assignments);

// One command and the settings it carries.
struct PlannedCommand {
    std::string command;
    std::vector<std::string> names;
};

// The commands the settings screens send for the given settings, built
// from wanted: only their rows, each once, screen by screen in the main
// menu's order and within a screen in the order of its writer. Settings
// that share a row (an address and its subaddress) or that the screen
// sends together (the throughput choice and BACP) go out together.
std::vector<PlannedCommand> PlanCommands(const std::vector<const SettingDefinition*>& settings,
                                         const DeviceSettings& wanted);

// Sends the plan, printing each acknowledged command. At the first one the
// adapter does not acknowledge it stops with kAdapterRefused, and before the
// next command once standard output or the trace cannot be written with
// kOutputFailed, saying which settings were applied and which were not, and
// whose outcome is unknown when the adapter's answer left it open.
void SendPlan(CommandExchange& exchange, const std::vector<PlannedCommand>& plan);

// What a set or restore changed and sent, as one JSON document:
//   { "changed": { "tel1.class": { "from": "phone", "to": "fax" } },
//     "sent": [ "AT$A1=1" ] }
Json ChangesAsJson(const std::vector<const SettingDefinition*>& changed, const DeviceSettings& before,
                   const DeviceSettings& after, const std::vector<std::string>& sent);

// SendPlan for --json: prints, once at the end and also after a failure,
// ChangesAsJson of what went through. A setting counts as changed once
// every command that carries it was acknowledged and its value differs
// between before and after.
void SendPlanAsJson(CommandExchange& exchange, const std::vector<PlannedCommand>& plan, const DeviceSettings& before,
                    const DeviceSettings& after);

// The settings whose value differs between two records, in catalogue order.
std::vector<const SettingDefinition*> DifferingSettings(const DeviceSettings& before, const DeviceSettings& after);

}  // namespace torva::cli
