#include "cli/SettingChanges.h"

#include <algorithm>
#include <iostream>

#include "cli/CliFailure.h"

namespace torva::cli {

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

}  // namespace

DeviceSettings ApplyAssignments(const DeviceSettings& current, const std::vector<Assignment>& assignments) {
    DeviceSettings wanted = current;
    for (const Assignment& a : assignments) {
        std::string error;
        if (!AvailableOn(*a.setting, a.value, current.RomVersion, error)) throw CliFailure(kBadUsage, error);
        a.setting->write(wanted, a.value);
    }
    // The screens refuse a subaddress without its address on these rows.
    for (const Assignment& a : assignments) {
        const SettingDefinition& s = *a.setting;
        if (!s.subaddressNeedsAddress) continue;
        const SettingDefinition* address = s.isSubaddress ? FindSetting(s.partner) : &s;
        const SettingDefinition* subaddress = s.isSubaddress ? &s : FindSetting(s.partner);
        if (FormatValue(address->read(wanted)).empty() && !FormatValue(subaddress->read(wanted)).empty())
            throw CliFailure(kBadUsage, subaddress->name + ": a subaddress needs an address, and " + address->name +
                                            " is empty");
    }
    return wanted;
}

std::vector<PlannedCommand> PlanCommands(const std::vector<const SettingDefinition*>& settings,
                                         const DeviceSettings& wanted) {
    std::vector<const Binding*> rows;
    std::vector<std::vector<std::string>> names;
    // The catalogue stands in the screens' order, rows in each writer's order.
    for (const SettingDefinition& s : SettingCatalogue()) {
        if (std::find(settings.begin(), settings.end(), &s) == settings.end()) continue;
        for (const Binding* row : s.rows) {
            auto at = std::find(rows.begin(), rows.end(), row);
            if (at == rows.end()) {
                rows.push_back(row);
                names.emplace_back();
                at = rows.end() - 1;
            }
            names[static_cast<std::size_t>(at - rows.begin())].push_back(s.name);
        }
    }
    std::vector<PlannedCommand> plan;
    for (std::size_t i = 0; i < rows.size(); ++i) plan.push_back({rows[i]->Command(wanted), names[i]});
    return plan;
}

void SendPlan(CommandExchange& exchange, const std::vector<PlannedCommand>& plan) {
    std::vector<std::string> applied;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (!exchange.SendCommand(plan[i].command)) {
            std::vector<std::string> notApplied;
            for (std::size_t j = i; j < plan.size(); ++j)
                for (const std::string& name : plan[j].names)
                    if (std::find(notApplied.begin(), notApplied.end(), name) == notApplied.end())
                        notApplied.push_back(name);
            // A setting sent in two commands counts as applied only when both went through.
            std::erase_if(applied, [&](const std::string& name) {
                return std::find(notApplied.begin(), notApplied.end(), name) != notApplied.end();
            });
            throw CliFailure(kAdapterRefused, "the adapter refused " + plan[i].command + "; applied: " +
                                                  JoinNames(applied) + "; not applied: " + JoinNames(notApplied));
        }
        std::cout << "sent " << plan[i].command << '\n' << std::flush;
        for (const std::string& name : plan[i].names)
            if (std::find(applied.begin(), applied.end(), name) == applied.end()) applied.push_back(name);
    }
}

std::vector<const SettingDefinition*> DifferingSettings(const DeviceSettings& before, const DeviceSettings& after) {
    std::vector<const SettingDefinition*> differing;
    for (const SettingDefinition& s : SettingCatalogue())
        if (s.read(before) != s.read(after)) differing.push_back(&s);
    return differing;
}

}  // namespace torva::cli
