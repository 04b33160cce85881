// torvactl: the adapter's settings, charges and records from the command line.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/ReportedOutput.h"

using namespace torva::cli;

namespace {

constexpr const char* kDescription =
    "torvactl talks to the TORVA ISDN terminal adapter over its serial port: it finds the adapter, "
    "shows, sets, backs up and restores its settings, reads and clears its call charges and "
    "communication records, resets it to its factory values, stores its settings and updates its firmware.";

// The numbers are plain text here, so a changed or added exit status has to be changed in this
// footer too.
constexpr const char* kFooter =
    "Exit status: 0 done; 1 the adapter refused or did not answer a command; 2 wrong usage, a bad value "
    "or file (nothing sent); 3 the port cannot be opened or is in use; 4 no adapter found; 5 the "
    "adapter's firmware update is incomplete (only a firmware update can be run: torvactl update FILE); 6 the output or the trace "
    "could not be written; 130 stopped by Ctrl-C (update).";

}  // namespace

// Works in three stages: declare the global options and the subcommands, let CLI11 parse the
// arguments, then turn the outcome into an exit status. The chosen subcommand's callback runs its
// command from inside app.parse and leaves the result in status. A failure may also arrive as an
// exception; its catch block then returns at once and the output check at the end is not reached.
int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that goes away (torvactl ... | head -1) makes a failed write,
    // reported as such, not the silent end of a command half done.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    CLI::App app(kDescription, "torvactl");
    // Footer and fallthrough are set before the first add_subcommand because a subcommand copies
    // both from its parent when it is added. Set later, they would not reach the commands, and
    // "torvactl show --json" would be refused.
    app.footer(kFooter);
    // Exactly one: a bare "torvactl" ends as a usage error, and no more than one command's
    // callback runs, which the variables shared between commands below rely on.
    app.require_subcommand(1);
    // Global options may also stand after the command: torvactl show --json.
    app.fallthrough();

    GlobalOptions options;
    // Parsing only stores the text. Without --port the field keeps the value GlobalOptions starts
    // it with, and no port is looked up or opened at this point.
    app.add_option("--port", options.port,
                   "COMn as torvactl ports lists it (on Windows the system's COM port; elsewhere an entry "
                   "of that name in the current directory, else the machine's ports numbered on-board "
                   "UARTs first, then by the USB socket), or a device path; default: the port in "
                   "COMPORT.DAT, else COM1")
        ->type_name("COMn|DEVICE");
    // type_name and default_str change only the help text. They neither restrict the value nor
    // assign "auto", so the starting value in GlobalOptions has to agree with what the help
    // promises.
    app.add_option("--speed", options.speed,
                   "auto: probe 230400, 115200, 57600, 38400, 19200, 9600 in turn; or only the given speed")
        ->type_name("auto|BPS")
        ->default_str("auto");
    app.add_flag("--json", options.json, "print JSON instead of name = value lines");
    // Only the path is kept here. OpenTraceFile gives "-" and the empty path their special
    // meaning.
    app.add_option("--trace", options.trace,
                   "write every byte on the wire, both ways, with times in milliseconds, to FILE (- for "
                   "standard error)")
        ->type_name("FILE");
    // main asks nothing itself; the flag reaches the commands through options.
    app.add_flag("-y,--yes", options.yes,
                 "confirm erasing, resetting, restoring and a firmware update without asking");

    // Written by the callback of the command that ran and returned at the very end, unless an
    // exception or failed output decides the exit status first.
    int status = kDone;
    // The callbacks capture these by reference, so they must outlive app.parse. Several are bound
    // to more than one command: file to backup, restore and diff, raw to show and diff, clear to
    // charges and records. They cannot clash, since one run has one command.
    std::vector<std::string> names;
    std::vector<std::string> assignments;
    std::string file;
    bool raw = false;
    bool dryRun = false;
    bool clear = false;

    auto* probe = app.add_subcommand("probe",
                                     "find the adapter; print port, speed, echo, result codes, version, "
                                     "firmware, product and mode");
    // CLI11 calls this after the whole command line has been parsed and its requirements checked.
    // Global options written after the command are therefore already in options, and wrong usage
    // is reported before a command starts.
    probe->callback([&] { status = RunProbe(options); });

    bool probePorts = false;
    auto* ports = app.add_subcommand("ports",
                                     "list the machine's serial ports, one a line: COM name, device and "
                                     "what it is (driver, bus; maker, product, ids and serial number of a "
                                     "USB device); with --json one JSON array");
    // This flag belongs to the ports command alone and has its own variable; it is not the probe
    // command above.
    ports->add_flag("--probe", probePorts,
                    "probe each port in turn as probe does and add whether the adapter answers there and at "
                    "which speed, or, where none answers, what happened at each speed tried (--speed limits the "
                    "speeds tried); a port another program holds is skipped; each port is printed as soon as "
                    "its probe ends");
    ports->callback([&] { status = RunPorts(options, probePorts); });

    auto* namesCommand = app.add_subcommand("names", "list every setting's name, type, values and firmware");
    namesCommand->callback([&] { status = RunNames(options); });

    auto* show = app.add_subcommand("show", "read every setting (or those named) and print name = value lines");
    // Not required and bound to a vector: it takes several names, and with none given RunShow
    // receives an empty list, which stands for every setting.
    show->add_option("NAME", names, "a setting or a group such as tel1 or speed-dial.tel2");
    show->add_flag("--raw", raw, "the adapter's own numbers instead of words");
    show->callback([&] { status = RunShow(options, names, raw); });

    auto* set = app.add_subcommand("set",
                                   "check every value, then send the commands the settings screens send "
                                   "for the settings named");
    // At least one assignment must be given, or parsing fails and RunSet is not called. The pairs
    // are passed on as typed; parsing does not look for the "=".
    set->add_option("NAME=VALUE", assignments, "a setting and its new value")->required();
    set->callback([&] { status = RunSet(options, assignments); });

    auto* backup = app.add_subcommand("backup", "write every setting to a JSON file");
    backup->add_option("FILE", file, "the backup file to write")->required();
    backup->callback([&] { status = RunBackup(options, file); });

    auto* restore = app.add_subcommand("restore",
                                       "print how the adapter differs from a backup, then send the "
                                       "commands for what differs");
    restore->add_option("FILE", file, "a backup file")->required();
    restore->add_flag("--dry-run", dryRun, "stop after printing the differences");
    restore->callback([&] { status = RunRestore(options, file, dryRun); });

    auto* diff = app.add_subcommand("diff", "print how the adapter differs from a backup");
    diff->add_option("FILE", file, "a backup file")->required();
    diff->add_flag("--raw", raw, "the adapter's own numbers instead of words");
    diff->callback([&] { status = RunDiff(options, file, raw); });

    auto* charges = app.add_subcommand("charges", "print the call charges of each port and their total");
    charges->add_flag("--clear", clear, "clear the accumulated charges in the adapter, then read them again");
    charges->callback([&] { status = RunCharges(options, clear); });

    auto* records = app.add_subcommand("records", "print the communication records");
    records->add_flag("--clear", clear, "erase the communication records in the adapter");
    records->callback([&] { status = RunRecords(options, clear); });

    auto* reset = app.add_subcommand("reset",
                                     "reset the adapter to its factory values, then find it and read "
                                     "its settings again");
    reset->callback([&] { status = RunReset(options); });

    auto* save = app.add_subcommand("save", "store the working settings in the adapter's non-volatile memory");
    save->callback([&] { status = RunSave(options); });

    std::string firmwareFile;
    auto* update = app.add_subcommand(
        "update",
        "download a firmware file into the adapter as the utility does (AT&#R4, 15 s, blocks of 512 bytes), "
        "with progress on standard error; then find the adapter again and print its new version. The one "
        "command that runs while the adapter's firmware update is incomplete (exit 5 elsewhere): the way out "
        "of that mode. Ctrl-C stops it at the next block (exit 130); once a block has gone the adapter "
        "stays in the update-incomplete mode until an update succeeds");
    // Parsing only makes sure that a name was given. No validator is attached, so the conditions
    // in the help text are not tested before RunUpdate is called.
    update->add_option("FILE", firmwareFile,
                       "the firmware file: a regular, readable, non-empty file of at most 64 MiB, read once, "
                       "whole, before anything is sent")
        ->required();
    update->callback([&] { status = RunUpdate(options, firmwareFile); });

    try {
        // Parses and also runs the command, so the handlers below receive both usage errors and
        // whatever a command throws.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a ParseError in CLI11, so it must be caught before that type
        // or it would end as wrong usage. When a command was named, app.help() gives that
        // command's help.
        std::cout << app.help();
        return kDone;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return kDone;
    } catch (const CLI::ParseError& error) {
        // Covers unknown options, missing arguments and a missing command.
        std::cerr << "torvactl: " << error.what() << " (torvactl --help)\n";
        return kBadUsage;
    } catch (const CliFailure& failure) {
        std::cout.flush();
        std::cerr << "torvactl: " << failure.what() << '\n';
        // The thrower chose the status, so it goes out unchanged: a trace file that cannot be
        // opened, for example, arrives with kBadUsage.
        return failure.Status();
    } catch (const std::exception& unexpected) {
        // Caught so that every file in the making is removed on the way out.
        std::cout.flush();
        std::cerr << "torvactl: " << unexpected.what() << '\n';
        // An exception of another kind carries no exit status, so it shares the general failure
        // status.
        return kAdapterRefused;
    }
    // Checked last, once the command has printed its results. A failed write replaces whatever
    // status the command returned, so a script does not take cut-off output for a complete result.
    if (const auto failed = FailedOutput()) {
        std::cerr << "torvactl: " << *failed << '\n';
        return kOutputFailed;
    }
    return status;
}
