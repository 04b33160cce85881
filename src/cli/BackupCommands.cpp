/*
 * Saves the adapter's settings to a file, restores them from one, or shows how the two differ.
 * Each command connects and reads the full settings first, since a backup is made from them and a
 * restore is planned against them. Restore and diff share one plan, so a diff lists what a restore
 * would change. Only a restore that is not a dry run goes on to send commands.
 */
#include <iostream>

#include "cli/BackupFile.h"
#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/Confirmation.h"
#include "cli/SettingValues.h"
#include "common/EscapedBytes.h"

namespace torva::cli {

namespace {

// Warnings go to standard error, so JSON or a list of differences on standard output stays
// unmixed.
void Warn(const std::string& text) { std::cerr << "torvactl: warning: " << text << '\n'; }

// What restoring a backup onto the connected adapter would change.
struct RestorePlan {
    // A complete set of settings: the adapter's current ones with the backup's applicable values
    // laid over them.
    DeviceSettings wanted;
    std::vector<const SettingDefinition*> differing;
};

// Values this adapter's firmware does not offer are dropped with a warning, and settings the
// backup does not mention keep their current value. With three values in the backup, one
// unavailable and one equal to the adapter's, the plan lists one difference.
RestorePlan PlanRestore(const LoadedBackup& backup, const DeviceSettings& current) {
    std::vector<Assignment> applicable;
    for (const Assignment& a : backup.values) {
        std::string why;
        if (!AvailableOn(*a.setting, a.value, current.RomVersion, why)) {
            Warn("skipped " + why);
            continue;
        }
        applicable.push_back(a);
    }
    RestorePlan plan;
    plan.wanted = ApplyAssignments(current, applicable);
    plan.differing = DifferingSettings(current, plan.wanted);
    return plan;
}

// The left side is what the adapter holds now, the right side what the backup would make of it.
void PrintDifferences(const RestorePlan& plan, const DeviceSettings& current, bool raw) {
    for (const SettingDefinition* s : plan.differing) {
        const std::string before = EscapeBytes(raw ? s->rawText(current) : FormatValue(s->read(current)));
        const std::string after = EscapeBytes(raw ? s->rawText(plan.wanted) : FormatValue(s->read(plan.wanted)));
        std::cout << s->name << ": " << before << " -> " << after << '\n';
    }
}

// A backup from an adapter of another product: a warning, and on a real
// restore the user's consent.
bool AcceptProduct(const LoadedBackup& backup, const std::string& file, const DeviceSettings& current, bool ask,
                   bool assumeYes) {
    // The backup keeps the adapter's text as UTF-8.
    const std::string product = Latin1ToUtf8(current.InfoText[4]);
    if (backup.product == product) return true;
    Warn("backup " + file + " comes from a '" + EscapeBytes(backup.product) + "', this adapter is a '" +
         EscapeBytes(product) + "'");
    // Without ask, as in a dry run or a diff, the warning is enough, because nothing will be sent.
    if (!ask) return true;
    RequireConsent(assumeYes, "restoring a backup of another product");
    return Confirm(assumeYes, "Restore it all the same?");
}

}  // namespace

int RunBackup(const GlobalOptions& options, const std::string& file) {
    AtomicFile output(file);
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    connection.ReadSettings();
    // Reached only once the settings were read in full; a failure before this throws past it, and
    // nothing is committed.
    output.Commit(MakeBackup(connection.Settings()).dump(2) + "\n");
    std::cout << "backed up to " << file << '\n';
    return kDone;
}

int RunRestore(const GlobalOptions& options, const std::string& file, bool dryRun) {
    // Read before the port is opened, so a backup that is refused with an exception ends the
    // command without touching the adapter.
    const LoadedBackup backup = ReadBackup(file);
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    connection.ReadSettings();
    const DeviceSettings& current = connection.Settings();
    if (!AcceptProduct(backup, file, current, !dryRun, options.yes)) {
        std::cerr << "torvactl: restore cancelled; nothing sent\n";
        // Declining is a normal end: the exit status is the same as after a completed restore.
        return kDone;
    }
    const RestorePlan plan = PlanRestore(backup, current);
    if (options.json && dryRun) {
        // What a restore would change, marked as not done.
        Json document = ChangesAsJson(plan.differing, current, plan.wanted, {});
        document["dry-run"] = true;
        std::cout << document.dump(2) << '\n';
        return kDone;
    }
    if (options.json) {
        // Unlike the text path below, this one does not return early when nothing differs; the
        // call is then made with commands planned from an empty list.
        SendPlanAsJson(connection.Exchange(), PlanCommands(plan.differing, plan.wanted), current, plan.wanted);
        return kDone;
    }
    PrintDifferences(plan, current, false);
    if (plan.differing.empty()) std::cout << "the adapter already holds the settings of " << file << '\n';
    // Tested after the printing, so a dry run still shows the differences, or says that there are
    // none.
    if (dryRun || plan.differing.empty()) return kDone;
    SendPlan(connection.Exchange(), PlanCommands(plan.differing, plan.wanted));
    return kDone;
}

int RunDiff(const GlobalOptions& options, const std::string& file, bool raw) {
    const LoadedBackup backup = ReadBackup(file);
    AdapterConnection connection(ConnectionFrom(options));
    connection.ConnectForCommands();
    connection.ReadSettings();
    // The result can be ignored: with ask false the function returns true whether or not the
    // products match.
    AcceptProduct(backup, file, connection.Settings(), false, options.yes);
    PrintDifferences(PlanRestore(backup, connection.Settings()), connection.Settings(), raw);
    return kDone;
}

}  // namespace torva::cli
