#pragma once

// The adapter's inner state and its command table. Internal to the emulator:
// the model's framing (echo, result codes, faults) lives in AdapterModel.cpp,
// and everything a command does lives behind the table, so a new command is
// one more entry in Commands.cpp and never touches the framing.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torva::emulator::detail {

// What a command handler hands back: success or failure, and the raw
// information text that goes between the echo and the final result code.
struct Reply {
    bool ok = false;
    std::string info;

    static Reply Ok(std::string info = {}) { return {true, std::move(info)}; }
    static Reply Error() { return {false, {}}; }
};

// The standard information text of one value: CR LF, name, " = ", value, CR LF.
std::string InfoLine(std::string_view name, std::string_view value);

// Several "name = value" lines in one answer (as "AT$N0" sends them).
std::string InfoLines(const std::vector<std::string>& lines);

// Takes over the incoming bytes after a command that switches the adapter
// out of command mode (a firmware transfer, for instance). Called byte by
// byte; answers what the adapter sends back and whether command mode resumes.
struct RawInputResult {
    std::string output;
    bool done = false;
};
using RawInput = std::function<RawInputResult(char byte)>;

struct AdapterState {
    bool echo = true;
    bool wordCodes = true;
    std::string version;
    std::string product;

    // Working settings by name ("AT$A1", "AT&Z100", "AT#ZA", "AT$N9", ...),
    // each held as the value text the adapter answers.
    std::map<std::string, std::string> values;
    // The copy in non-volatile memory, written by "AT$S".
    std::map<std::string, std::string> stored;

    // Per port index (0 data port, 1 TEL1, 2 TEL2), as answered; kept by the
    // factory reset, as are the records.
    std::array<std::string, 3> lastCharges;
    std::array<std::string, 3> totalCharges;
    std::string callRecords;

    RawInput rawInput;

    // The commands of firmware 1.2 exist only from that version on.
    bool HasFirmware12() const;
};

using Handler = std::function<Reply(AdapterState& state, std::string_view argument)>;

struct Command {
    std::string text;  // the whole command, or its prefix when an argument follows
    bool takesArgument = false;
    bool firmware12 = false;  // refused below firmware 1.20
    Handler handler;
};

class CommandTable {
public:
    void Add(Command command);

    // An exact command first; otherwise the longest prefix that takes an
    // argument (so "AT#ZA1" goes to "AT#ZA", not to "AT#Z"). The argument is
    // what follows the prefix.
    const Command* Find(std::string_view line, std::string_view& argument) const;

private:
    std::map<std::string, Command, std::less<>> exact_;
    std::vector<Command> prefixed_;  // longest first
};

// The kinds of argument a set command takes.
enum class Argument {
    None,     // read only
    Number,   // decimal digits, no leading zero ("0" itself is fine)
    Address,  // digits, optional "/" and subaddress digits, or "#" for empty
    Target,   // digits, or "#" for empty
};

struct Setting {
    std::string name;       // as the answer names it
    std::string query;      // empty: only readable through a group query
    std::string setPrefix;  // empty: no set command
    Argument argument = Argument::None;
    bool firmware12 = false;
    bool keptByFactoryReset = false;
    std::string factory;
    std::string demo;  // the value a fresh emulator starts with
};

const std::vector<Setting>& Settings();

// The value a set command's argument stands for; false when the adapter
// refuses it.
bool ParseArgument(Argument kind, std::string_view text, std::string& value);

// Factory values for everything a reset does not keep.
void FactoryReset(AdapterState& state);

// The table with every command the adapter knows.
CommandTable BuildCommandTable();

}  // namespace torva::emulator::detail
