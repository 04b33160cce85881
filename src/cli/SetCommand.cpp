/*
 * Turns NAME=VALUE arguments into adapter commands and sends them. All arguments are parsed before
 * a connection is made, so a wrong name or value ends the command with the port untouched. The
 * adapter's settings are then read, the assignments are applied to a copy, and the commands of the
 * named settings are planned and sent.
 */
#include <algorithm>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/SettingChanges.h"
#include "cli/SettingValues.h"

namespace torva::cli {

namespace {

// Every NAME=VALUE checked for name, type, range, digits and length.
std::vector<Assignment> ParseAssignments(const std::vector<std::string>& texts) {
    std::vector<Assignment> assignments;
    for (const std::string& text : texts) {
        // The split is at the first '=': "a=b=c" gives the name "a" and the value "b=c".
        const auto equals = text.find('=');
        if (equals == std::string::npos) throw CliFailure(kBadUsage, "'" + text + "' is not NAME=VALUE");
        const std::string name = text.substr(0, equals);
        const SettingDefinition* setting = FindSetting(name);
        if (setting == nullptr) throw CliFailure(kBadUsage, "unknown setting " + name + " (torvactl names lists them)");
        // Comparing pointers is enough, since FindSetting points into the one catalogue.
        if (std::any_of(assignments.begin(), assignments.end(),
                        [&](const Assignment& a) { return a.setting == setting; }))
            throw CliFailure(kBadUsage, name + " is given twice");
        std::string error;
        const auto value = ParseValue(*setting, text.substr(equals + 1), error);
        if (!value) throw CliFailure(kBadUsage, error);
        assignments.push_back({setting, *value});
    }
    return assignments;
}

}  // namespace

int RunSet(const GlobalOptions& options, const std::vector<std::string>& texts) {
    const std::vector<Assignment> assignments = ParseAssignments(texts);
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    // The firmware gate and the values that travel with the named ones
    // come from the adapter itself.
    connection.ReadSettings();
    const DeviceSettings wanted = ApplyAssignments(connection.Settings(), assignments);

    // The order of the arguments does not matter, as PlanCommands follows the catalogue. A named
    // setting is planned even when its value is unchanged.
    std::vector<const SettingDefinition*> named;
    for (const Assignment& a : assignments) named.push_back(a.setting);
    const std::vector<PlannedCommand> plan = PlanCommands(named, wanted);
    if (options.json) {
        SendPlanAsJson(connection.Exchange(), plan, connection.Settings(), wanted);
    } else {
        SendPlan(connection.Exchange(), plan);
    }
    return kDone;
}

}  // namespace torva::cli
