/*
 * Answers six commands with a usage failure that says "not yet", whatever their arguments. Each
 * throws at once, before any port or file is touched, so the exit status is kBadUsage and nothing
 * is returned.
 */
#include "cli/CliFailure.h"
#include "cli/Commands.h"

namespace torva::cli {

int RunSet(const GlobalOptions&, const std::vector<std::string>&) { throw CliFailure(kBadUsage, "set: not yet"); }
int RunBackup(const GlobalOptions&, const std::string&) { throw CliFailure(kBadUsage, "backup: not yet"); }
int RunRestore(const GlobalOptions&, const std::string&, bool) { throw CliFailure(kBadUsage, "restore: not yet"); }
int RunDiff(const GlobalOptions&, const std::string&, bool) { throw CliFailure(kBadUsage, "diff: not yet"); }
int RunCharges(const GlobalOptions&, bool) { throw CliFailure(kBadUsage, "charges: not yet"); }
int RunRecords(const GlobalOptions&, bool) { throw CliFailure(kBadUsage, "records: not yet"); }

}  // namespace torva::cli
