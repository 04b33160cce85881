#pragma once

#include <string>
#include <vector>

#include "cli/GlobalOptions.h"
#include "serial/ListedSerialPort.h"

namespace torva::cli {

// One function per command; each returns its exit status or throws a
// CliFailure. Arguments are checked before the port is touched.
int RunProbe(const GlobalOptions& options);
// The machine's serial ports (as list gives them) by COM name; with probe,
// whether the adapter answers on each.
int RunPorts(const GlobalOptions& options, bool probe, const SerialPortLister& list = ListSystemSerialPorts);
int RunNames(const GlobalOptions& options);
int RunShow(const GlobalOptions& options, const std::vector<std::string>& names, bool raw);
int RunSet(const GlobalOptions& options, const std::vector<std::string>& assignments);
int RunBackup(const GlobalOptions& options, const std::string& file);
int RunRestore(const GlobalOptions& options, const std::string& file, bool dryRun);
int RunDiff(const GlobalOptions& options, const std::string& file, bool raw);
int RunCharges(const GlobalOptions& options, bool clear);
int RunRecords(const GlobalOptions& options, bool clear);
int RunReset(const GlobalOptions& options);
int RunSave(const GlobalOptions& options);
// The firmware file downloaded into the adapter as the utility does it; the
// one command that goes on in the update-incomplete mode.
int RunUpdate(const GlobalOptions& options, const std::string& file);

}  // namespace torva::cli
