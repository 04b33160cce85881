// torvactl as a whole program against torva-emulator on a pseudo-terminal:
// what it prints, its exit status, and what reached the adapter's wire.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "serial/PosixSerialPort.h"
#include "support/ChildProcess.h"
#include "support/EmulatorProcess.h"

namespace torva {
namespace {

using testing::EmulatorProcess;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TemporaryDirectory;

// Undoes the escaping of a wire log line.
std::string Unescape(const std::string& text) {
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

std::vector<std::string> Lines(const std::string& text) {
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

    // Every command line that reached the adapter, without its CR.
    std::vector<std::string> CommandsHeard() const {
        std::string sent;
        for (const std::string& line : Lines(ReadFile(logDirectory_.Path() + "/wire.log"))) {
            const auto mark = line.find(" > ");
            if (mark != std::string::npos) sent += Unescape(line.substr(mark + 3));
        }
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

    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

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

struct ProbeCase {
    std::vector<std::string> emulatorFlags;
    std::vector<std::string> args;
    std::vector<std::string> expectedLines;
};

TEST(TorvactlProbe, FindsTheAdapterInEveryAnswerFormAndSpeed) {
    const ProbeCase cases[] = {
        {{"--echo", "on", "--codes", "words"}, {"probe"}, {"speed = 230400", "echo = on", "result-codes = words"}},
        {{"--echo", "on", "--codes", "digits"}, {"probe"}, {"echo = on", "result-codes = digits"}},
        {{"--echo", "off", "--codes", "words"}, {"probe"}, {"echo = off", "result-codes = words"}},
        {{"--echo", "off", "--codes", "digits", "--product", "TA 64"},
         {"probe"},
         {"echo = off", "result-codes = digits", "product = TA 64"}},
        {{"--speed", "9600", "--version", "ROM Version V1.10"},
         {"--speed", "9600", "probe"},
         {"speed = 9600", "version = ROM Version V1.10", "firmware = 1.10", "mode = normal"}},
        {{"--version", "ROM Version V0.00"}, {"probe"}, {"firmware = 0.00", "mode = update-incomplete"}},
    };
    for (const ProbeCase& c : cases) {
        Torvactl ctl(c.emulatorFlags);
        ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
        const ProcessResult result = ctl.Run(c.args);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        const auto lines = Lines(result.out);
        for (const std::string& expected : c.expectedLines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
                << expected << " missing from:\n" << result.out;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "port = COM1"), lines.end());
    }
}

TEST(TorvactlProbe, AnAdapterAtAnotherSpeedIsNotFound) {
    Torvactl ctl({"--speed", "9600"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    const ProcessResult result = ctl.Run({"--speed", "115200", "probe"});
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_NE(result.err.find("no adapter answered on COM1 at 115200 bit/s"), std::string::npos) << result.err;
}

TEST(TorvactlPort, APortInUseIsRefusedAtOnce) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    PosixSerialPort holder;
    ASSERT_TRUE(holder.OpenPath(ctl.emulator.LinkPath()));

    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = ctl.Run({"show"});
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_NE(result.err.find("in use by another program"), std::string::npos) << result.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(ctl.CommandsHeard().empty());
}

TEST(TorvactlPort, PortNamesAndDevicePaths) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // COMPORT.DAT names the port when --port is absent; a missing COM entry
    // falls back to a device that is no serial port here.
    std::ofstream(ctl.Path("COMPORT.DAT")) << "1\r\n";
    EXPECT_EQ(ctl.Run({"probe"}).exitStatus, 0);
    EXPECT_EQ(ctl.Run({"--port", ctl.emulator.LinkPath(), "probe"}).exitStatus, 0);

    const ProcessResult missing = ctl.Run({"--port", ctl.Path("nothing-here"), "probe"});
    EXPECT_EQ(missing.exitStatus, 3);
    EXPECT_NE(missing.err.find("nothing-here"), std::string::npos) << missing.err;
    const ProcessResult notADevice = ctl.Run({"--port", ctl.Path("COMPORT.DAT"), "probe"});
    EXPECT_EQ(notADevice.exitStatus, 3);
    EXPECT_NE(notADevice.err.find("not a serial device"), std::string::npos) << notADevice.err;
    EXPECT_EQ(ctl.Run({"--port", "COM12", "probe"}).exitStatus, 2);
    EXPECT_EQ(ctl.Run({"--speed", "4800", "probe"}).exitStatus, 2);
}

TEST(TorvactlTrace, HoldsBothDirectionsWithIncreasingTimes) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    ASSERT_EQ(ctl.Run({"--trace", "trace.txt", "probe"}).exitStatus, 0);

    const auto lines = Lines(Torvactl::ReadFile(ctl.Path("trace.txt")));
    double previous = -1;
    std::vector<std::string> wire;
    for (const std::string& line : lines) {
        const double at = std::stod(line);
        EXPECT_GE(at, previous) << line;
        previous = at;
        const auto mark = line.find(' ');
        if (line[mark + 1] != '*') wire.push_back(line.substr(mark + 1));
    }
    const std::vector<std::string> expected = {
        "> ATI3\\r",
        "< ATI3\\r\\r\\nATI3 = ROM Version V1.20\\r\\n\\r\\nOK\\r\\n",
        "> ATI3\\r",
        "< ATI3\\r\\r\\nATI3 = ROM Version V1.20\\r\\n\\r\\nOK\\r\\n",
        "> ATI4\\r",
        "< ATI4\\r\\r\\nATI4 = TORVA ISDN TA\\r\\n\\r\\nOK\\r\\n",
    };
    EXPECT_EQ(wire, expected);
    // The handshake's answer ends in silence (two seconds from a whole-second
    // start, so at least 1.5) before the next command.
    EXPECT_GT(previous, 1500.0);
}

TEST(TorvactlUpdateIncomplete, OnlyProbeRuns) {
    Torvactl ctl({"--version", "ROM Version V0.00"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    for (const auto& args : std::vector<std::vector<std::string>>{{"show"}, {"save"}, {"--yes", "reset"}}) {
        const ProcessResult result = ctl.Run(args);
        EXPECT_EQ(result.exitStatus, 5) << args.back();
        EXPECT_NE(result.err.find("only a firmware update can be run"), std::string::npos) << result.err;
    }
    // Only the handshakes reached the adapter.
    for (const std::string& command : ctl.CommandsHeard()) EXPECT_EQ(command, "ATI3");
}

}  // namespace
}  // namespace torva
