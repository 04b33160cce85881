#include "cli/SettingChanges.h"

#include <algorithm>
#include <iostream>

#include "cli/CliFailure.h"
#include "cli/ItemProgress.h"
#include "cli/PortFaultNote.h"
#include "cli/ReportedOutput.h"
#include "cli/SettingValues.h"
#include "cli/Terminal.h"
#include "common/DigitText.h"
#include "common/EscapedBytes.h"

namespace torva::cli {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

// A command carries only what its argument form allows, whatever the value's
// source: the other half of a pair and a value sent along come from the
// adapter's answer, which may hold anything. The setting that holds the
// value is named, and nothing is sent.
void RequireSendable(const Binding& row, const DeviceSettings& wanted, const std::vector<std::string>& names) {
    const std::string argument = row.setting->Argument(wanted);
    if (ArgumentFits(row.setting->form, argument)) return;
    for (const SettingDefinition& s : SettingCatalogue()) {
        if (std::find(s.rows.begin(), s.rows.end(), &row) == s.rows.end()) continue;
        const std::string value = s.rawText(wanted);
        // An address pair's text holds its "/" between the two halves.
        std::string digits = value;
        if (s.kind != ValueKind::Digits) std::erase(digits, '/');
        if (!AllDigits(digits))
            throw CliFailure(kBadUsage, s.name + " holds '" + EscapeBytes(value) +
                                            "', which cannot be sent: only digits can; nothing sent");
    }
    throw CliFailure(kBadUsage,
                     JoinNames(names) + ": the argument '" + EscapeBytes(argument) + "' cannot be sent; nothing sent");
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
            throw CliFailure(kBadUsage,
                             subaddress->name + ": a subaddress needs an address, and " + address->name + " is empty");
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
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RequireSendable(*rows[i], wanted, names[i]);
        plan.push_back({rows[i]->Command(wanted), names[i]});
    }
    return plan;
}

namespace {

// With sent given, the acknowledged commands are kept there instead of printed.
void SendPlanKeeping(CommandExchange& exchange, const std::vector<PlannedCommand>& plan,
                     std::vector<std::string>* sent) {
    std::vector<std::string> applied;
    // Stopped before the i-th command, or at it when its outcome is unknown;
    // a setting sent in two commands counts as applied only when both went
    // through.
    const auto stopAt = [&](std::size_t i, bool outcomeUnknown, ExitStatus status, const std::string& why) {
        std::vector<std::string> unknown;
        std::vector<std::string> notApplied;
        for (std::size_t j = i; j < plan.size(); ++j)
            for (const std::string& name : plan[j].names) {
                auto& list = j == i && outcomeUnknown ? unknown : notApplied;
                if (!Contains(unknown, name) && !Contains(notApplied, name)) list.push_back(name);
            }
        std::erase_if(applied,
                      [&](const std::string& name) { return Contains(unknown, name) || Contains(notApplied, name); });
        return CliFailure(status, why + "; applied: " + JoinNames(applied) +
                                      (outcomeUnknown ? "; outcome unknown: " + JoinNames(unknown) : std::string()) +
                                      "; not applied: " + JoinNames(notApplied));
    };
    // Printed as they go, the commands show the progress themselves.
    SystemClock clock;
    ItemProgress progress("sending the settings", std::cerr, sent != nullptr && ErrorIsTerminal(), clock);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        progress.Done(i, plan.size());
        // What was sent must be reported: nothing more goes out once the
        // report can no longer be written.
        if (const auto failed = FailedOutput()) throw stopAt(i, false, kOutputFailed, *failed);
        if (!exchange.SendCommand(plan[i].command)) {
            if (exchange.LastOutcome() == CommandOutcome::Refused)
                throw stopAt(i, false, kAdapterRefused, "the adapter refused " + plan[i].command);
            throw stopAt(i, true, kAdapterRefused, "no clear answer to " + plan[i].command + PortFaultNote(exchange));
        }
        for (const std::string& name : plan[i].names)
            if (!Contains(applied, name)) applied.push_back(name);
        if (sent != nullptr) {
            sent->push_back(plan[i].command);
        } else {
            std::cout << "sent " << plan[i].command << '\n';
        }
    }
    if (const auto failed = FailedOutput()) throw stopAt(plan.size(), false, kOutputFailed, *failed);
}

}  // namespace

void SendPlan(CommandExchange& exchange, const std::vector<PlannedCommand>& plan) {
    SendPlanKeeping(exchange, plan, nullptr);
}

Json ChangesAsJson(const std::vector<const SettingDefinition*>& changed, const DeviceSettings& before,
                   const DeviceSettings& after, const std::vector<std::string>& sent) {
    Json values = Json::object();
    for (const SettingDefinition* s : changed)
        values[s->name] = {{"from", ToJson(s->read(before))}, {"to", ToJson(s->read(after))}};
    Json commands = Json::array();
    // As sent; a byte no setting allows shows as a JSON character.
    for (const std::string& command : sent) commands.push_back(Latin1ToUtf8(command));
    return Json{{"changed", values}, {"sent", commands}};
}

void SendPlanAsJson(CommandExchange& exchange, const std::vector<PlannedCommand>& plan, const DeviceSettings& before,
                    const DeviceSettings& after) {
    std::vector<std::string> sent;
    const auto print = [&] {
        std::vector<const SettingDefinition*> changed;
        for (const SettingDefinition* s : DifferingSettings(before, after)) {
            const bool pending = std::any_of(plan.begin() + static_cast<long>(sent.size()), plan.end(),
                                             [&](const PlannedCommand& c) { return Contains(c.names, s->name); });
            if (!pending) changed.push_back(s);
        }
        std::cout << ChangesAsJson(changed, before, after, sent).dump(2) << '\n';
    };
    try {
        SendPlanKeeping(exchange, plan, &sent);
    } catch (const CliFailure&) {
        print();
        throw;
    }
    print();
}

std::vector<const SettingDefinition*> DifferingSettings(const DeviceSettings& before, const DeviceSettings& after) {
    std::vector<const SettingDefinition*> differing;
    for (const SettingDefinition& s : SettingCatalogue())
        if (s.read(before) != s.read(after)) differing.push_back(&s);
    return differing;
}

}  // namespace torva::cli
