#pragma once

// torvactl run as a whole program against torva-emulator, with the
// emulator's wire log read back: what reached the adapter.
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/EmulatorProcess.h"
#include "support/FileBytes.h"

namespace torva::testing {

// Undoes the escaping of a wire log line.
inline std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char kind = text[++i];
        if (kind == 'r') out += '\r';
        else if (kind == 'n') out += '\n';
        else if (kind == 'x' && i + 2 < text.size() + 1) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += kind;
    }
    return out;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// An emulator with a wire log, and torvactl run in its directory.
class Torvactl {
public:
    explicit Torvactl(std::vector<std::string> flags = {}) : emulator(WithLog(std::move(flags))) {}

    bool Started() const { return emulator.Started(); }

    ProcessResult Run(std::vector<std::string> args) const {
        args.insert(args.begin(), TORVACTL_PATH);
        return RunProcess(args, emulator.Directory());
    }

    // Every byte that reached the adapter, in order.
    std::string BytesHeard() const {
        std::string sent;
        for (const std::string& line : Lines(testing::FileBytes(logDirectory_.Path() + "/wire.log"))) {
            const auto mark = line.find(" > ");
            if (mark != std::string::npos) sent += Unescape(line.substr(mark + 3));
        }
        return sent;
    }

    // Every command line that reached the adapter, without its CR.
    std::vector<std::string> CommandsHeard() const {
        const std::string sent = BytesHeard();
        std::vector<std::string> commands;
        std::size_t start = 0;
        for (std::size_t end; (end = sent.find('\r', start)) != std::string::npos; start = end + 1)
            commands.push_back(sent.substr(start, end - start));
        return commands;
    }

    // The set and action commands heard: everything but queries and the handshake.
    std::vector<std::string> ChangesHeard() const {
        std::vector<std::string> changes;
        for (const std::string& c : CommandsHeard())
            if (c.find('?') == std::string::npos && c != "ATI3" && c != "ATI4" && c != "AT$N0") changes.push_back(c);
        return changes;
    }

    std::string Path(const std::string& name) const { return emulator.Directory() + "/" + name; }

private:
    std::vector<std::string> WithLog(std::vector<std::string> flags) {
        flags.push_back("--log");
        flags.push_back(logDirectory_.Path() + "/wire.log");
        return flags;
    }

    TemporaryDirectory logDirectory_;  // before the emulator: it writes here

public:
    EmulatorProcess emulator;
};

}  // namespace torva::testing
