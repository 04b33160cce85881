/*
 * Turns a command line into an answer: BuildCommandTable fills a CommandTable, Find picks the
 * entry for a line, and that entry's handler reads or changes the AdapterState passed to it. The
 * handlers keep no adapter state of their own and return only information text, without echo or
 * final result code. Entries for settings are derived from Settings(), the rest are written out by
 * hand. A setting's name must already be a key in state.values before its query runs.
 */
#include <algorithm>
#include <cstdlib>

#include "model/AdapterState.h"

namespace torva::emulator::detail {

std::string InfoLine(std::string_view name, std::string_view value) {
    std::string line = "\r\n";
    line += name;
    line += " = ";
    line += value;
    line += "\r\n";
    return line;
}

std::string InfoLines(const std::vector<std::string>& lines) {
    // One leading CR LF serves the whole block. Joining InfoLine results instead would put an
    // empty line between the entries.
    std::string text = "\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

bool AdapterState::HasFirmware12() const {
    // The number after the last "V" of "ROM Version V1.20", compared in single
    // precision as the utility does, so 1.20 passes and 1.19 does not.
    const auto v = version.rfind('V');
    if (v == std::string::npos) return false;
    // The cast to float matters: 1.2f lies slightly above the double 1.2, so comparing the double
    // directly would refuse "V1.20". Text without a number after the "V" gives 0 and counts as
    // older firmware.
    const float number = static_cast<float>(std::strtod(version.c_str() + v + 1, nullptr));
    return number >= 1.2f;
}

void CommandTable::Add(Command command) {
    if (!command.takesArgument) {
        // Adding the same exact text again replaces the earlier entry.
        exact_[command.text] = std::move(command);
        return;
    }
    // Inserting before the first strictly shorter prefix keeps the list longest first, which Find
    // relies on. Prefixes of equal length stay in the order they were added.
    auto at = std::find_if(prefixed_.begin(), prefixed_.end(),
                           [&](const Command& c) { return c.text.size() < command.text.size(); });
    prefixed_.insert(at, std::move(command));
}

const Command* CommandTable::Find(std::string_view line, std::string_view& argument) const {
    // The exact match has to come first: "AT&D?" would otherwise match the prefix "AT&D" with "?"
    // as its argument and be refused. Find does not look at firmware12, so that check falls to the
    // caller.
    if (auto it = exact_.find(line); it != exact_.end()) {
        argument = {};
        return &it->second;
    }
    for (const Command& c : prefixed_) {
        if (line.substr(0, c.text.size()) == c.text) {
            // The argument is a view into the caller's line and lives only as long as that text.
            // It may be empty, as for "AT$D2=", and refusing that is left to the handler.
            argument = line.substr(c.text.size());
            return &c;
        }
    }
    return nullptr;
}

namespace {

std::vector<std::string> NRegisterLines(const AdapterState& state) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "AT$N" + std::to_string(i);
        // at() throws when a register is missing, so all nine must be in state.values before
        // "AT$N0" is answered.
        lines.push_back(name + " = " + state.values.at(name));
    }
    return lines;
}

void AddSettingCommands(CommandTable& table, const Setting& s) {
    const std::string name = s.name;
    if (!s.query.empty()) {
        // A set firmware12 flag is carried into both the query and the set command, so the two
        // appear with the same firmware.
        table.Add({s.query, false, s.firmware12, [name](AdapterState& st, std::string_view) {
                       return Reply::Ok(InfoLine(name, st.values.at(name)));
                   }});
    }
    if (!s.setPrefix.empty()) {
        const Argument kind = s.argument;
        table.Add({s.setPrefix, true, s.firmware12, [name, kind](AdapterState& st, std::string_view arg) {
                       std::string value;
                       // The value is parsed into a local first, so a refused argument leaves the
                       // old setting as it was.
                       if (!ParseArgument(kind, arg, value)) return Reply::Error();
                       st.values[name] = value;
                       return Reply::Ok();
                   }});
    }
}

// "AT\Yn" and "AT\Cn0" read a port's charges, "AT\Cn1" clears the
// accumulated one; the records answer their key on a line of its own.
void AddChargeAndRecordCommands(CommandTable& table) {
    // The port digit is part of an exact command, not an argument: for port 1, "AT\C10" reads the
    // total and "AT\C11" clears it, while port 3 matches nothing.
    for (std::size_t port = 0; port < 3; ++port) {
        const std::string n = std::to_string(port);
        table.Add({"AT\\Y" + n, false, false, [port, n](AdapterState& st, std::string_view) {
                       return Reply::Ok(InfoLine("AT\\Y" + n, st.lastCharges[port]));
                   }});
        table.Add({"AT\\C" + n + "0", false, false, [port, n](AdapterState& st, std::string_view) {
                       return Reply::Ok(InfoLine("AT\\C" + n + "0", st.totalCharges[port]));
                   }});
        table.Add({"AT\\C" + n + "1", false, false, [port](AdapterState& st, std::string_view) {
                       // Only the total is cleared; the last charge that "AT\Yn" answers stays.
                       st.totalCharges[port] = "0";
                       return Reply::Ok();
                   }});
    }
    // Nothing is added after callRecords, so the records have to bring their own line ends.
    table.Add({"AT\\H0", false, false,
               [](AdapterState& st, std::string_view) { return Reply::Ok("\r\nAT\\H0 =\r\n" + st.callRecords); }});
    table.Add({"AT%Z", false, false, [](AdapterState& st, std::string_view) {
                   st.callRecords.clear();
                   return Reply::Ok();
               }});
}

}  // namespace

CommandTable BuildCommandTable() {
    CommandTable table;
    for (const Setting& s : Settings()) AddSettingCommands(table, s);
    AddChargeAndRecordCommands(table);

    table.Add({"AT", false, false, [](AdapterState&, std::string_view) { return Reply::Ok(); }});
    table.Add({"ATI3", false, false,
               [](AdapterState& st, std::string_view) { return Reply::Ok(InfoLine("ATI3", st.version)); }});
    table.Add({"ATI4", false, false,
               [](AdapterState& st, std::string_view) { return Reply::Ok(InfoLine("ATI4", st.product)); }});
    table.Add({"AT$N0", false, false,
               [](AdapterState& st, std::string_view) { return Reply::Ok(InfoLines(NRegisterLines(st))); }});
    table.Add({"AT$S", false, false, [](AdapterState& st, std::string_view) {
                   // The whole map is replaced, so the stored copy holds exactly the working
                   // settings of this moment. Set commands alone never reach it.
                   st.stored = st.values;
                   return Reply::Ok();
               }});
    table.Add({"AT&F", false, false, [](AdapterState& st, std::string_view) {
                   // The reset works on the working settings only; the copy in state.stored stays
                   // until the next "AT$S".
                   FactoryReset(st);
                   return Reply::Ok();
               }});
    // Echo and result-code form change for the answer after this one; the
    // model has already decided this line's echo.
    for (const bool on : {false, true}) {
        table.Add({on ? "ATE1" : "ATE0", false, false, [on](AdapterState& st, std::string_view) {
                       st.echo = on;
                       return Reply::Ok();
                   }});
        table.Add({on ? "ATV1" : "ATV0", false, false, [on](AdapterState& st, std::string_view) {
                       st.wordCodes = on;
                       return Reply::Ok();
                   }});
    }
    return table;
}

}  // namespace torva::emulator::detail
