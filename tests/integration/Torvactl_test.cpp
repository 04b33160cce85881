// torvactl as a whole program against torva-emulator on a pseudo-terminal:
// what it prints, its exit status, and what reached the adapter's wire.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "serial/PosixSerialPort.h"
#include "support/ChildProcess.h"
#include "support/EmulatorProcess.h"
#include "support/FileBytes.h"
#include "support/TorvactlOnEmulator.h"

namespace torva {
namespace {

using testing::EmulatorProcess;
using testing::Lines;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TemporaryDirectory;
using testing::Torvactl;

// One run: the flags that shape the emulator's answers, the arguments for torvactl, and lines that
// must each appear whole in its standard output, in any order.
struct ProbeCase {
    std::vector<std::string> emulatorFlags;
    std::vector<std::string> args;
    std::vector<std::string> expectedLines;
};

TEST(TorvactlProbe, FindsTheAdapterInEveryAnswerFormAndSpeed) {
    // The first four cases pair echo on and off with word and digit result codes. The fifth sets
    // 9600 on both sides. The last shows that ROM version 0.00 is reported as a mode and not as a
    // failure, since probe still exits with 0.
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
        // A new emulator for each case, because the answer form, speed and version are set by the
        // flags it starts with.
        Torvactl ctl(c.emulatorFlags);
        ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
        const ProcessResult result = ctl.Run(c.args);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        const auto lines = Lines(result.out);
        // Whole lines are compared, not parts of the text, so "firmware = 1.10" would not be
        // satisfied by a longer value that begins the same way.
        for (const std::string& expected : c.expectedLines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << " missing from:\n"
                                                                                    << result.out;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "port = COM1"), lines.end());
    }
}

// Without an adapter, what came back at each speed tells a wrong speed or
// device from an adapter that answers oddly.
TEST(TorvactlProbe, WithoutAnAdapterItSaysWhatCameBack) {
    // The flags decide what the emulator does with the handshake, and heard is the part of the
    // error text that must describe it.
    struct Case {
        std::vector<std::string> emulatorFlags;
        const char* heard;
    };
    // torvactl runs at 115200 in every case. An emulator at 9600 counts as silence, an error
    // without its framing as bytes that make no answer, and a framed ERROR is quoted. The doubled
    // backslashes stand for a printed \r or \n, not for the control characters.
    const Case cases[] = {
        {{"--speed", "9600"}, ": nothing came back\n"},
        {{"--unframed-error-on", "ATI3"},
         " bytes that make no answer (another speed, or another device on the line)\n"},
        {{"--error-on", "ATI3"}, ": an answer it could not use: \"ATI3\\r\\r\\nERROR\\r\\n"},
    };
    for (const Case& c : cases) {
        Torvactl ctl(c.emulatorFlags);
        ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
        // Naming the speed keeps the attempt to that one, so the report below holds a single
        // speed's line.
        const ProcessResult result = ctl.Run({"--speed", "115200", "probe"});
        EXPECT_EQ(result.exitStatus, 4);
        // The text runs over a line break: the summary comes first, then the line for the speed,
        // indented by two spaces.
        EXPECT_NE(result.err.find("no adapter answered on COM1 at 115200 bit/s\n  115200 bit/s"), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(c.heard), std::string::npos) << result.err;
    }
}

TEST(TorvactlPort, APortInUseIsRefusedAtOnce) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    PosixSerialPort holder;
    // Opened by the test process itself before torvactl starts, and held until the test ends, so
    // the port is taken during the whole run.
    ASSERT_TRUE(holder.OpenPath(ctl.emulator.LinkPath()));

    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = ctl.Run({"show"});
    // The process name expected below looks cut short because Linux keeps at most 15 characters of
    // it, and "torva_integrati" is exactly 15.
    EXPECT_EQ(result.exitStatus, 3);
    // The holder is this test, by its lock.
    EXPECT_NE(result.err.find("is in use by torva_integrati (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << result.err;
    // The time includes starting the program, so the limit leaves no room for waiting on the
    // holder or trying again.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The refusal comes before any byte goes out, so the program that holds the line is not
    // disturbed by a stray command.
    EXPECT_TRUE(ctl.CommandsHeard().empty());
}

TEST(TorvactlPort, PortNamesAndDevicePaths) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // COMPORT.DAT names the port when --port is absent; a missing COM entry
    // falls back to a device that is no serial port here.
    std::ofstream(ctl.Path("COMPORT.DAT")) << "1\r\n";
    // The temporary stream above is destroyed at the end of its statement, so the file is written
    // and closed before torvactl reads it.
    EXPECT_EQ(ctl.Run({"probe"}).exitStatus, 0);
    // A path in --port is used as it stands, without a COM number.
    EXPECT_EQ(ctl.Run({"--port", ctl.emulator.LinkPath(), "probe"}).exitStatus, 0);

    const ProcessResult missing = ctl.Run({"--port", ctl.Path("nothing-here"), "probe"});
    EXPECT_EQ(missing.exitStatus, 3);
    EXPECT_NE(missing.err.find("nothing-here"), std::string::npos) << missing.err;
    // The file written above exists and can be read, so this refusal is about the kind of file and
    // not about a missing path.
    const ProcessResult notADevice = ctl.Run({"--port", ctl.Path("COMPORT.DAT"), "probe"});
    EXPECT_EQ(notADevice.exitStatus, 3);
    EXPECT_NE(notADevice.err.find("not a serial device"), std::string::npos) << notADevice.err;
    // /dev/null is a character device like a serial port, so being a device is not enough to be
    // accepted.
    const ProcessResult null = ctl.Run({"--port", "/dev/null", "probe"});
    EXPECT_EQ(null.exitStatus, 3);
    EXPECT_NE(null.err.find("/dev/null is not a serial device"), std::string::npos) << null.err;
    // Any COM number is a port name; one that no port holds here cannot be opened.
    const ProcessResult noSuchPort = ctl.Run({"--port", "COM250", "probe"});
    // COM250 is a well-formed name, so the failure lies in opening it: exit 3. COM0 and the speed
    // 4800 below are refused as arguments: exit 2.
    EXPECT_EQ(noSuchPort.exitStatus, 3);
    EXPECT_NE(noSuchPort.err.find("cannot open port COM250"), std::string::npos) << noSuchPort.err;
    EXPECT_EQ(ctl.Run({"--port", "COM0", "probe"}).exitStatus, 2);
    EXPECT_EQ(ctl.Run({"--speed", "4800", "probe"}).exitStatus, 2);
}

TEST(TorvactlTrace, HoldsBothDirectionsWithIncreasingTimes) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    ASSERT_EQ(ctl.Run({"--trace", "trace.txt", "probe"}).exitStatus, 0);

    const auto lines = Lines(testing::FileBytes(ctl.Path("trace.txt")));
    // Starts below zero so that a first line at time 0 passes. After the loop it holds the time of
    // the last line in milliseconds, lines marked with a star included, and the final check uses
    // it.
    double previous = -1;
    std::vector<std::string> wire;
    for (const std::string& line : lines) {
        // stod reads the number that opens the line and stops at the space. It throws on a line
        // without one, which fails the test.
        const double at = std::stod(line);
        EXPECT_GE(at, previous) << line;
        previous = at;
        const auto mark = line.find(' ');
        // The character after the space is the direction, > or <, or a star. Star lines have their
        // times checked but are left out of the wire traffic; the others are kept from the
        // direction on.
        if (line[mark + 1] != '*') wire.push_back(line.substr(mark + 1));
    }
    // Control characters appear in the trace as escapes, so each answer stays on one line. Every
    // answer starts with the echo of its command, and ATI3 is sent twice before ATI4.
    const std::vector<std::string> expected = {
        "> ATI3\\r", "< ATI3\\r\\r\\nATI3 = ROM Version V1.20\\r\\n\\r\\nOK\\r\\n",
        "> ATI3\\r", "< ATI3\\r\\r\\nATI3 = ROM Version V1.20\\r\\n\\r\\nOK\\r\\n",
        "> ATI4\\r", "< ATI4\\r\\r\\nATI4 = TORVA ISDN TA\\r\\n\\r\\nOK\\r\\n",
    };
    EXPECT_EQ(wire, expected);
    // The handshake's answer ends in silence (two seconds from a whole-second
    // start, so at least 1.5) before the next command.
    EXPECT_GT(previous, 1500.0);
}

TEST(TorvactlUpdateIncomplete, OnlyProbeRuns) {
    Torvactl ctl({"--version", "ROM Version V0.00"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // reset gets --yes so that it cannot be turned away for want of consent. With exit 2 ruled out
    // that way, the 5 can come only from the adapter's mode.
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

namespace torva {
namespace {

// Runs show with --json and returns the object of names and values; extra holds names, groups or
// flags that go after the command. It uses EXPECT because a GoogleTest ASSERT needs a function
// returning void. If show failed and printed nothing, parse() throws and the test still fails.
nlohmann::json ShowJson(const Torvactl& ctl, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--json", "show"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult result = ctl.Run(args);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    return nlohmann::json::parse(result.out);
}

// A backup holding only the given settings.
std::string BackupOf(const nlohmann::json& settings, const std::string& product = "TORVA ISDN TA") {
    // nlohmann::json turns a list into an object when each element is a pair that starts with a
    // string. The callers' settings work the same way: {{"tel1.class", "fax"}} becomes
    // {"tel1.class": "fax"}. The product is a parameter because restore compares it with the
    // connected adapter's.
    return nlohmann::json{{"format", "torvactl settings backup"},
                          {"format-version", 1},
                          {"adapter", {{"version", "ROM Version V1.20"}, {"product", product}}},
                          {"time", "2026-12-13T17:00:00Z"},
                          {"settings", settings}}
        .dump();
}

TEST(TorvactlShow, JsonHoldsTheAdaptersValuesWithTheirMeanings) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // With no names given, show reads every setting the firmware has, so the one object serves
    // both the values and the count below.
    const nlohmann::json shown = ShowJson(ctl);
    // The emulator's demo values, each kind and each inversion once.
    const std::pair<const char*, nlohmann::json> expected[] = {
        {"tel1.caller-id", "notify"},              // ATC1 1
        {"tel2.accept-global-incoming", false},    // AT$B5 1: inverted
        {"data.accept-without-subaddress", true},  // AT$N6 0: inverted
        {"tel2.class", "fax"},                     // AT$B1 1
        {"tel1.reject-calls", false},              // AT\T1/1* 1 is "no rejection"
        {"tel2.reject-calls", true},               // AT\T2/1* 0
        {"tel2.call-waiting", "network"},          // AT\T2/2* 2
        {"tel1.own-subaddress", "1"},              // AT#ZA 0312345678/1
        {"speed-dial.tel1.19.subaddress", "1234567890123456789"},
        {"speed-dial.tel2.01.address", ""},
        {"data.idle-minutes", 10},           // two digits in the AT$N0 answer
        {"data.er-control", "always-on"},    // AT&D 0
        {"data.throughput-bod", "on-bacp"},  // AT$M3 1 with AT$M1 1
        {"data.link-add-percent", 70},
        {"tel.talker-switch-seconds", 3},
        {"forward.announcement", "source-user-info"},  // AT$Z5 2
        {"forward.2.source-subaddress", "5"},
        {"forward.1.target", "09012345678"},
    };
    // at() throws when a name is missing, while a wrong value is reported under its name and the
    // loop goes on.
    for (const auto& [name, value] : expected) EXPECT_EQ(shown.at(name), value) << name;
    // The count catches a setting that was added or lost without an entry in the table above. The
    // test for older firmware starts from the same 131, so both change together.
    EXPECT_EQ(shown.size(), 131u);

    // A single name and a group can be asked for together, and the count of 14 below includes
    // tel2.reject-calls. Raw values skip the meanings: 0 is what the full listing showed as true,
    // and "1/1" joins the two numbers that it showed as on-bacp.
    const nlohmann::json raw = ShowJson(ctl, {"--raw", "tel2.reject-calls", "data"});
    EXPECT_EQ(raw.at("tel2.reject-calls"), 0);
    EXPECT_EQ(raw.at("data.throughput-bod"), "1/1");
    EXPECT_EQ(raw.size(), 14u);  // the data group only
    EXPECT_TRUE(ctl.ChangesHeard().empty());
}

TEST(TorvactlShow, OlderFirmwareLacksTheExtendedSettings) {
    Torvactl ctl({"--version", "ROM Version V1.10"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    const nlohmann::json shown = ShowJson(ctl);
    EXPECT_FALSE(shown.contains("forward.1.target"));
    EXPECT_FALSE(shown.contains("data.throughput-bod"));
    // The setting itself exists in firmware 1.10; it is only the value "network" that needs 1.20.
    EXPECT_TRUE(shown.contains("tel1.call-waiting"));
    // 131 - 20 = 111. Settings that are missing from the firmware are left out without an error as
    // long as nobody names them.
    EXPECT_EQ(shown.size(), 131u - 20u);  // 20 names stand behind the gate
    // Asked for by name, a setting the firmware lacks is an error of the caller: exit 2.
    EXPECT_EQ(ctl.Run({"show", "forward.1.target"}).exitStatus, 2);
}

TEST(TorvactlSet, SendsExactlyTheScreensCommandsInTheirOrder) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // The arguments are out of order on purpose, with a subaddress ahead of its address, so that
    // the order on the wire cannot come from the command line.
    const ProcessResult result =
        ctl.Run({"set", "tel.three-way-call=false", "forward.2.source-address=0455", "data.throughput-bod=on",
                 "speed-dial.tel2.05.subaddress=77", "speed-dial.tel2.05.address=0311", "tel1.reject-calls=true",
                 "tel1.own-address=", "data.accept-global-incoming=true"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // Screens in the main menu's order, each in its writer's order; an
    // address goes with its subaddress, the throughput choice with BACP.
    const std::vector<std::string> expected = {
        "AT$N5=0",                          // CommDat
        "AT\\T1/1*0",      "AT#ZA/1",       // Ana_A: the subaddress kept
        "AT&Z205=0311/77",                  // Tan_B
        "AT$M1=0",         "AT$M3=1",       // Data_1
        "AT$D5=0",         "AT$Z1=0455/5",  // TEL12Comm
    };
    // Eight settings give eight commands, though not one to one. The two speed-dial parts join in
    // AT&Z205=0311/77, while data.throughput-bod needs both AT$M1 and AT$M3. Setting only half of
    // a pair keeps the other half: the emptied own address still sends /1, and 0455 goes out with
    // the 5 already held.
    EXPECT_EQ(ctl.ChangesHeard(), expected);
    EXPECT_EQ(result.out,
              "sent AT$N5=0\nsent AT\\T1/1*0\nsent AT#ZA/1\nsent AT&Z205=0311/77\nsent AT$M1=0\n"
              "sent AT$M3=1\nsent AT$D5=0\nsent AT$Z1=0455/5\n");

    // A second run reads the values back from the emulator, so this checks what was stored and not
    // what the first run believed. The inverted settings must come back as given:
    // data.accept-global-incoming=true went out as AT$D5=0.
    const nlohmann::json shown =
        ShowJson(ctl, {"tel1", "data", "tel.three-way-call", "forward.2", "speed-dial.tel2.05"});
    EXPECT_EQ(shown.at("tel.three-way-call"), false);
    EXPECT_EQ(shown.at("tel1.reject-calls"), true);
    EXPECT_EQ(shown.at("tel1.own-address"), "");
    EXPECT_EQ(shown.at("tel1.own-subaddress"), "1");
    EXPECT_EQ(shown.at("data.throughput-bod"), "on");
    EXPECT_EQ(shown.at("data.accept-global-incoming"), true);
    EXPECT_EQ(shown.at("forward.2.source-address"), "0455");
    EXPECT_EQ(shown.at("speed-dial.tel2.05.address"), "0311");
    EXPECT_EQ(shown.at("speed-dial.tel2.05.subaddress"), "77");
}

TEST(TorvactlSet, JsonTellsWhatWasSentAndChangedEvenAfterAFailure) {
    // The emulator refuses just this command, so the first run below succeeds and the second fails
    // at its last setting.
    Torvactl ctl({"--error-on", "AT$N9=5"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    const ProcessResult done = ctl.Run({"--json", "set", "tel1.class=fax", "tel2.class=fax"});
    ASSERT_EQ(done.exitStatus, 0) << done.err;
    // tel2.class was fax already: sent, but not changed.
    EXPECT_EQ(nlohmann::json::parse(done.out),
              nlohmann::json::parse(R"({"changed": {"tel1.class": {"from": "phone", "to": "fax"}},
                                       "sent": ["AT$A1=1", "AT$B1=1"]})"));

    // The same emulator is still running, so tel1.class starts from the fax of the first run.
    // Standard output must stay valid JSON although the run fails, and the refused AT$N9=5 belongs
    // neither in "sent" nor in "changed".
    const ProcessResult failed = ctl.Run({"--json", "set", "tel1.class=none", "data.idle-minutes=5"});
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_EQ(nlohmann::json::parse(failed.out),
              nlohmann::json::parse(R"({"changed": {"tel1.class": {"from": "fax", "to": "none"}},
                                       "sent": ["AT$A1=2"]})"));
}

TEST(TorvactlRestore, BringsBackTheBackedUpValues) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    ASSERT_EQ(ctl.Run({"backup", "before.json"}).exitStatus, 0);
    const nlohmann::json before = nlohmann::json::parse(testing::FileBytes(ctl.Path("before.json")));
    EXPECT_EQ(before.at("format-version"), 1);
    EXPECT_EQ(before.at("adapter").at("product"), "TORVA ISDN TA");
    // Backup and show must agree on every name and value, as the backup is later compared with
    // what show prints.
    EXPECT_EQ(before.at("settings"), ShowJson(ctl));

    ASSERT_EQ(ctl.Run({"set", "tel2.class=none", "data.idle-minutes=3", "speed-dial.tel1.00.address="}).exitStatus, 0);
    // The list of changes keeps growing over the runs, so this count marks where the commands of
    // the restore will begin.
    const std::size_t setCommands = ctl.ChangesHeard().size();

    const ProcessResult dry = ctl.Run({"restore", "--dry-run", "before.json"});
    EXPECT_EQ(dry.exitStatus, 0) << dry.err;
    // Each line reads name, value held now, arrow, value in the file. The emptied address has
    // nothing before the arrow, hence the two spaces. The lines follow the order of the screens,
    // not of the set command above.
    EXPECT_EQ(dry.out,
              "speed-dial.tel1.00.address:  -> 0312345678\ntel2.class: none -> fax\n"
              "data.idle-minutes: 3 -> 10\n");
    // An unchanged count shows that the dry run read the adapter but set nothing.
    EXPECT_EQ(ctl.ChangesHeard().size(), setCommands);
    // diff must print exactly what the dry run prints, so a change to the format of one has to be
    // made in the other.
    EXPECT_EQ(ctl.Run({"diff", "before.json"}).out, dry.out);
    const nlohmann::json dryJson =
        nlohmann::json::parse(ctl.Run({"--json", "restore", "--dry-run", "before.json"}).out);
    EXPECT_EQ(dryJson.at("changed").at("tel2.class"), (nlohmann::json{{"from", "none"}, {"to", "fax"}}));
    // "sent" is there as an empty array and not left out, so a script can read the same keys with
    // or without --dry-run.
    EXPECT_EQ(dryJson.at("sent"), nlohmann::json::array());
    EXPECT_EQ(dryJson.at("dry-run"), true);

    const ProcessResult restore = ctl.Run({"restore", "before.json"});
    EXPECT_EQ(restore.exitStatus, 0) << restore.err;
    const std::vector<std::string> changes = ctl.ChangesHeard();
    // Skips the commands of the earlier set and keeps those of the restore. The cast matches the
    // signed offset that iterators take.
    const std::vector<std::string> restored(changes.begin() + static_cast<long>(setCommands), changes.end());
    // Only the three settings that differ are sent; the rest of the 131 already hold the values in
    // the file.
    EXPECT_EQ(restored, (std::vector<std::string>{"AT&Z100=0312345678", "AT$B1=1", "AT$N9=10"}));
    EXPECT_EQ(ShowJson(ctl), before.at("settings"));
}

TEST(TorvactlRestore, AFailureStopsThereAndSaysWhatWasApplied) {
    Torvactl ctl({"--error-on", "AT$B1=2"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // The JSON library sorts the names, which puts data.idle-minutes ahead of tel1.class in the
    // file. The order expected below is another one, so it comes from the screens and not from the
    // file.
    testing::PutFile(
        ctl.Path("b.json"),
        BackupOf(
            {{"data.idle-minutes", 5}, {"tel2.class", "none"}, {"tel1.class", "fax"}, {"data.caller-id", "notify"}}));
    const ProcessResult result = ctl.Run({"restore", "b.json"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("refused AT$B1=2; applied: data.caller-id, tel1.class; not applied: tel2.class, "
                              "data.idle-minutes"),
              std::string::npos)
        << result.err;
    // The refused command is in the list because the adapter did hear it. Nothing follows it, so
    // data.idle-minutes keeps its value.
    EXPECT_EQ(ctl.ChangesHeard(), (std::vector<std::string>{"ATC01", "AT$A1=1", "AT$B1=2"}));
}

// torvactl restore FILE | head -1: the reader goes after the first line.
TEST(TorvactlRestore, AReaderThatGoesAwayStopsItWithAReport) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    testing::PutFile(ctl.Path("b.json"),
                     BackupOf({{"tel1.class", "fax"}, {"tel2.class", "none"}, {"data.idle-minutes", 5}}));
    // With bash -c the first argument after the script becomes $0, which passes the program's path
    // without quoting it into the script. PIPESTATUS[0] is the exit status of torvactl; the
    // pipeline's own status would be that of head.
    const ProcessResult result =
        RunProcess({"/bin/bash", "-c", "\"$0\" restore b.json | head -1; exit ${PIPESTATUS[0]}", TORVACTL_PATH},
                   ctl.emulator.Directory());
    // A program ended by SIGPIPE would show 141 here and print no report. Exit 6 means the failed
    // write was seen and handled.
    EXPECT_EQ(result.exitStatus, 6) << result.err;
    EXPECT_EQ(result.out, "tel1.class: phone -> fax\n");
    EXPECT_NE(result.err.find("cannot write to standard output: Broken pipe; applied: tel1.class; not applied: "
                              "tel2.class, data.idle-minutes"),
              std::string::npos)
        << result.err;
    // The write that failed was for tel2.class, and its command was not sent. This is what lets
    // the message count that setting as not applied.
    EXPECT_EQ(ctl.ChangesHeard(), std::vector<std::string>{"AT$A1=1"});
}

TEST(TorvactlTrace, AFullDiskIsAnError) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // /dev/full opens like any file but fails each write with "No space left on device", so the
    // error comes from writing and not from opening.
    const ProcessResult probe = ctl.Run({"--trace", "/dev/full", "probe"});
    EXPECT_EQ(probe.exitStatus, 6);
    EXPECT_NE(probe.err.find("cannot write the trace file /dev/full: No space left on device"), std::string::npos)
        << probe.err;
    // Nothing is set once the trace fails.
    const ProcessResult set = ctl.Run({"--trace", "/dev/full", "set", "tel1.class=fax"});
    // Same status as for probe, but the message must also account for the setting that was asked
    // for.
    EXPECT_EQ(set.exitStatus, 6);
    EXPECT_NE(set.err.find("applied: none; not applied: tel1.class"), std::string::npos) << set.err;
    EXPECT_TRUE(ctl.ChangesHeard().empty());
}

// The adapter carried the command out, but an information line came before
// its OK: the message may not claim that nothing happened.
TEST(TorvactlSpoiledAnswer, LeavesTheOutcomeUnknown) {
    // line is the command whose OK the emulator spoils with an information line, and message is
    // what torvactl must say about it.
    struct Case {
        const char* line;
        std::vector<std::string> args;
        const char* message;
    };
    // The message has to sort each step into done, unknown or not tried. For charges, AT\C11 went
    // through for tel1 and AT\C21 was spoiled for tel2. For set, tel1.class is applied, tel2.class
    // is unknown and data.idle-minutes was not reached.
    const Case cases[] = {
        {"AT&F", {"--yes", "reset"}, "no clear answer to the factory reset AT&F; outcome unknown"},
        {"AT%Z", {"--yes", "records", "--clear"}, "no clear answer to erasing the records (AT%Z); outcome unknown"},
        {"AT\\C21",
         {"--yes", "charges", "--clear"},
         "no clear answer to AT\\C21; cleared: tel1; outcome unknown: tel2"},
        {"AT$S", {"save"}, "no clear answer to AT$S; outcome unknown"},
        {"AT$B1=2",
         {"set", "tel1.class=fax", "tel2.class=none", "data.idle-minutes=5"},
         "no clear answer to AT$B1=2; applied: tel1.class; outcome unknown: tel2.class; not applied: "
         "data.idle-minutes"},
    };
    for (const Case& c : cases) {
        Torvactl ctl({"--info-line-on", c.line});
        ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
        const ProcessResult result = ctl.Run(c.args);
        EXPECT_EQ(result.exitStatus, 1) << c.line;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // The spoiled command must be the last one heard: torvactl neither repeats it nor goes on
        // to the next step. Resetting, saving and erasing count as changes here, just as settings
        // do.
        EXPECT_EQ(ctl.ChangesHeard().back(), c.line);
    }
}

TEST(TorvactlRestore, AnotherProductNeedsConsent) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    testing::PutFile(ctl.Path("other.json"), BackupOf({{"tel1.class", "fax"}}, "OTHER TA"));
    // The file is well formed and its setting is valid, so the product name is the only ground for
    // refusing it. The same file goes through with --yes below.
    const ProcessResult refused = ctl.Run({"restore", "other.json"});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_NE(refused.err.find("comes from a 'OTHER TA'"), std::string::npos) << refused.err;
    EXPECT_TRUE(ctl.ChangesHeard().empty());
    EXPECT_EQ(ctl.Run({"--yes", "restore", "other.json"}).exitStatus, 0);
    EXPECT_EQ(ctl.ChangesHeard(), std::vector<std::string>{"AT$A1=1"});
}

// A backup holds what the adapter reported, and restores it, though a user
// could not give it: a number outside the screen's list.
TEST(TorvactlRestore, RestoresValuesOutsideTheScreensLists) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // 15 is not among the values that a user may choose for this setting, but it has the right
    // type, and restore asks for no more than that.
    testing::PutFile(ctl.Path("b.json"), BackupOf({{"data.link-add-seconds", 15}}));
    const ProcessResult restore = ctl.Run({"restore", "b.json"});
    EXPECT_EQ(restore.exitStatus, 0) << restore.err;
    EXPECT_EQ(ctl.ChangesHeard(), std::vector<std::string>{"AT$M4=15"});
    ASSERT_EQ(ctl.Run({"backup", "again.json"}).exitStatus, 0);
    // The second backup holds the 15 that the adapter now reports. Restoring it finds no
    // difference, which is a success with a message of its own and not an error.
    const ProcessResult again = ctl.Run({"restore", "again.json"});
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(again.out, "the adapter already holds the settings of again.json\n");
}

// A failed read names the query and how it failed.
// A refusal names the query; a line that goes away says so, in the
// system's words, while reading or setting.
TEST(TorvactlShow, AFailedCommandNamesItAndWhy) {
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> args;
        const char* message;
    };
    // The number after --hangup-at counts commands, so 88 depends on how many queries come before
    // AT$A1=1; a query added to the full read or dropped from it moves the number. The first case
    // fails on AT&Z105? although only tel1.class was asked for, so show reads more than the
    // setting it prints.
    const Case cases[] = {
        {{"--error-on", "AT&Z105?"}, {"show", "tel1.class"}, "ERROR to AT&Z105?"},
        {{"--hangup-at", "4"}, {"show", "tel1.class"}, "the answer to AT$D2? could not be read: the device went away"},
        // The handshake and the whole read of firmware 1.20 come first.
        {{"--hangup-at", "88"}, {"--yes", "set", "tel1.class=fax"}, "no clear answer to AT$A1=1: the device went away"},
    };
    for (const Case& c : cases) {
        Torvactl ctl(c.flags);
        ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
        const ProcessResult result = ctl.Run(c.args);
        EXPECT_EQ(result.exitStatus, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// Arguments that must be refused with exit 2 and one line of error text.
struct BadInput {
    std::vector<std::string> args;
    const char* message;  // a part of the one-line message
};

// Runs one bad input and checks how far it got. With adapterAsked false, not even the handshake
// may have gone out; with true, reading is allowed and changing is not. The emulator's record
// covers its whole life, so on a shared emulator the calls with false must come before those with
// true.
void ExpectRefusedWithNothingSent(const Torvactl& ctl, const BadInput& c, bool adapterAsked) {
    const ProcessResult result = ctl.Run(c.args);
    EXPECT_EQ(result.exitStatus, 2) << c.args.back() << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // Exactly one line break: the message must not spread over several lines, even when it quotes
    // odd input.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    if (adapterAsked) {
        EXPECT_TRUE(ctl.ChangesHeard().empty()) << c.args.back();
    } else {
        EXPECT_TRUE(ctl.CommandsHeard().empty()) << c.args.back();
    }
}

TEST(TorvactlBadInput, RefusedBeforeAnythingIsSent) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // The files cover each way a backup can fail: no JSON, no format version, a newer version, a
    // value of the wrong type, a number where a word is needed, and an unknown name. They lie in
    // the emulator's folder, where the bare file names in the table are looked up.
    testing::PutFile(ctl.Path("notjson.json"), "tel1.class = fax\n");
    testing::PutFile(ctl.Path("noversion.json"), R"({"settings": {"tel1.class": "fax"}})");
    testing::PutFile(ctl.Path("newer.json"), R"({"format-version": 2, "settings": {}})");
    testing::PutFile(ctl.Path("wrongtype.json"), BackupOf({{"tel1.class", "fax"}, {"tel1.reject-calls", "yes"}}));
    testing::PutFile(ctl.Path("rawwithword.json"), BackupOf({{"tel1.reject-calls", 1}}));
    testing::PutFile(ctl.Path("unknown.json"), BackupOf({{"tel3.class", "fax"}}));
    // 50,000 arrays inside one another. The reader has to stop at a depth limit of its own, since
    // following such nesting by recursion could use up the stack.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    testing::PutFile(ctl.Path("deep.json"), R"({"format-version": 1, "settings": {"tel1.class": )" + deep + "}}");
    // 1e400 is correct JSON but larger than a double can hold, the limit being about 1.8e308, so
    // it is the parser that reports it.
    testing::PutFile(ctl.Path("huge.json"), R"({"format-version": 1, "settings": {"data.idle-minutes": 1e400}})");
    // One digit over each limit: 33 against 32 for an address, and 20 against 19 for a subaddress.
    const std::string longAddress(33, '1');
    const std::string longSubaddress(20, '2');

    // The input with an escape character must come back as the visible text \x1B, so a message
    // cannot carry a control sequence to the terminal. A setting given twice is refused instead of
    // letting the last one win. A plain reset fails because there is no terminal to ask on.
    const BadInput cases[] = {
        {{"set", "tel3.class=fax"}, "unknown setting tel3.class"},
        {{"set", "tel1.class"}, "'tel1.class' is not NAME=VALUE"},
        {{"set", "tel1.class=fast"}, "tel1.class: 'fast' is not one of phone, fax, none"},
        {{"set", "data.idle-minutes=11"}, "data.idle-minutes: 11 is not 0 to 10"},
        {{"set", "data.link-add-percent=65"}, "data.link-add-percent: 65 is not 60, 70, 80, 90"},
        {{"set", "data.idle-minutes=-1"}, "data.idle-minutes: '-1' is not a whole number"},
        {{"set", "tel1.reject-calls=maybe"}, "tel1.reject-calls: 'maybe' is not true or false"},
        {{"set", "tel1.own-address=03a4"}, "tel1.own-address: '03a4' holds a character other than the digits"},
        {{"set", "tel1.class=\x1b[2Jfax"}, "tel1.class: '\\x1B[2Jfax' is not one of"},
        {{"set", "tel1.own-address=" + longAddress}, "is longer than 32 digits"},
        {{"set", "tel1.own-subaddress=" + longSubaddress}, "is longer than 19 digits"},
        {{"set", "tel1.class=fax", "tel1.class=none"}, "tel1.class is given twice"},
        {{"restore", "missing.json"}, "backup file missing.json: No such file"},
        {{"restore", "."}, "backup file .: not a regular file"},
        {{"restore", "notjson.json"}, "backup file notjson.json: not JSON"},
        {{"restore", "noversion.json"}, "lacks its format version"},
        {{"restore", "newer.json"}, "its format version 2 is newer than this torvactl reads (1)"},
        {{"restore", "wrongtype.json"}, "tel1.reject-calls: needs true or false"},
        {{"restore", "rawwithword.json"}, "tel1.reject-calls: 1 is not true or false"},
        {{"diff", "unknown.json"}, "unknown setting tel3.class"},
        {{"diff", "deep.json"}, "nested deeper than"},
        {{"restore", "deep.json"}, "nested deeper than"},
        {{"restore", "huge.json"}, "number overflow"},
        {{"--trace", ".", "probe"}, "cannot write the trace file ."},
        {{"backup", "."}, "cannot write .: not a regular file"},
        {{"reset"}, "reset needs confirmation: run it on a terminal or add --yes"},
    };
    // All cases share one emulator, so a command that slips out in one of them also fails those
    // after it. Look at the first failure.
    for (const BadInput& c : cases) ExpectRefusedWithNothingSent(ctl, c, false);

    // Checks that need the adapter's own values: asked, but nothing set.
    ExpectRefusedWithNothingSent(ctl,
                                 {{"set", "speed-dial.tel1.03.subaddress=5"},
                                  "a subaddress needs an address, and speed-dial.tel1.03.address is empty"},
                                 true);
}

TEST(TorvactlBadInput, SettingsTheFirmwareLacksAreRefusedOrSkipped) {
    Torvactl ctl({"--version", "ROM Version V1.10"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // tel1.class=fax is valid on this firmware and comes first, yet it is not sent either: the
    // whole list is checked before the first change.
    ExpectRefusedWithNothingSent(ctl,
                                 {{"set", "tel1.class=fax", "forward.1.target=1"},
                                  "forward.1.target needs firmware 1.20 or later; the adapter has 1.10"},
                                 true);
    // The setting exists in this firmware but the value does not, so values are checked against
    // the version as well as names.
    ExpectRefusedWithNothingSent(ctl, {{"set", "tel1.call-waiting=network"}, "'network' needs firmware 1.20"}, true);

    // A restore skips them with a warning and restores the rest.
    testing::PutFile(ctl.Path("b.json"), BackupOf({{"tel1.class", "fax"}, {"forward.1.target", "1"}}));
    // Unlike set, restore accepts a file from newer firmware: the setting that is missing here
    // costs a warning, and the exit status stays 0.
    const ProcessResult restore = ctl.Run({"restore", "b.json"});
    EXPECT_EQ(restore.exitStatus, 0) << restore.err;
    EXPECT_NE(restore.err.find("warning: skipped forward.1.target needs firmware 1.20"), std::string::npos)
        << restore.err;
    EXPECT_EQ(ctl.ChangesHeard(), std::vector<std::string>{"AT$A1=1"});
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

TEST(TorvactlDisplay, ChargesAndRecordsAsTheScreensReadThem) {
    // Declared before the emulator so that it is destroyed after it, and the records file is there
    // for as long as the emulator runs.
    TemporaryDirectory files;
    const std::string longLine(75, 'x');
    // The lengths are given because a string built from a plain literal would end at the NUL:
    // "a\0b\r\n" is 5 bytes, of which only the a would be left.
    const std::string records =
        std::string("0312345678 10:00 3min\r\n", 23) + std::string("a\0b\r\n", 5) + longLine + "\r\n";
    testing::PutFile(files.Path() + "/records.txt", records);
    // For the last charge only key 1 is given, and the listing below shows its 10 for both tel1
    // and tel2. The totals have a key for each: 1 for tel1, 2 for tel2 and 0 for data.
    Torvactl ctl({"--last-charge", "1=10", "--total-charge", "1=120", "--total-charge", "2=30", "--total-charge", "0=0",
                  "--records", files.Path() + "/records.txt"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();

    const ProcessResult charges = ctl.Run({"charges"});
    EXPECT_EQ(charges.exitStatus, 0) << charges.err;
    // The total is torvactl's sum of the accumulated values: 120 + 30 + 0 = 150. The last charges
    // do not count towards it.
    EXPECT_EQ(charges.out,
              "tel1.last = 10\ntel2.last = 10\ndata.last = 0\ntel1.accumulated = 120\n"
              "tel2.accumulated = 30\ndata.accumulated = 0\ntotal = 150\n");

    // NUL as a blank, no line breaks put in.
    const ProcessResult shown = ctl.Run({"records"});
    EXPECT_EQ(shown.exitStatus, 0) << shown.err;
    EXPECT_EQ(shown.out, "0312345678 10:00 3min\r\na b\r\n" + longLine + "\r\n");

    // Erasing needs consent without a terminal; nothing is sent without it.
    for (const char* command : {"charges", "records"}) {
        const ProcessResult refused = ctl.Run({command, "--clear"});
        EXPECT_EQ(refused.exitStatus, 2) << refused.err;
        EXPECT_NE(refused.err.find("--clear needs confirmation"), std::string::npos) << refused.err;
    }
    // Taken before the first run with --yes, so it covers the plain readings and the two refused
    // attempts, and must hold no command that erases.
    const std::vector<std::string> readOnly = ctl.CommandsHeard();
    EXPECT_EQ(std::count(readOnly.begin(), readOnly.end(), "AT\\C11"), 0);
    EXPECT_EQ(std::count(readOnly.begin(), readOnly.end(), "AT%Z"), 0);

    const ProcessResult cleared = ctl.Run({"--yes", "charges", "--clear"});
    EXPECT_EQ(cleared.exitStatus, 0) << cleared.err;
    // The listing printed after clearing shows the new values, so one run both clears and
    // confirms.
    EXPECT_NE(cleared.out.find("tel1.accumulated = 0\ntel2.accumulated = 0\ndata.accumulated = 0\ntotal = 0\n"),
              std::string::npos)
        << cleared.out;
    const std::vector<std::string> heard = ctl.CommandsHeard();
    // The counts above showed no earlier AT\C11, so the first one found is where the clearing
    // starts.
    const auto clearStart = std::find(heard.begin(), heard.end(), "AT\\C11");
    // Must stop the test on failure, since the next line reads three entries from this position.
    ASSERT_NE(clearStart, heard.end());
    // One command for each counter, in the order tel1, tel2, data, with no other command between
    // them.
    EXPECT_EQ(std::vector<std::string>(clearStart, clearStart + 3),
              (std::vector<std::string>{"AT\\C11", "AT\\C21", "AT\\C01"}));

    const ProcessResult erased = ctl.Run({"--yes", "records", "--clear"});
    EXPECT_EQ(erased.exitStatus, 0) << erased.err;
    // Erasing the records prints nothing, unlike clearing the charges, which prints the new
    // values.
    EXPECT_EQ(erased.out, "");
    EXPECT_EQ(ctl.Run({"records"}).out, "");
}

// What the adapter sends reaches a terminal as the trace shows it, never as
// a control sequence.
TEST(TorvactlDisplay, TerminalControlsAreEscaped) {
    TemporaryDirectory files;
    testing::PutFile(files.Path() + "/records.txt", "red \x1B[31m\r\nbell \a\r\n");
    Torvactl ctl({"--last-charge", "1=\x1B]0;title\a", "--records", files.Path() + "/records.txt"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // ESC and BEL become the visible texts \x1B and \x07, while the CR LF at each line's end stays
    // as it is; escaping those too would run the records together.
    EXPECT_EQ(ctl.Run({"records"}).out, "red \\x1B[31m\r\nbell \\x07\r\n");
    EXPECT_NE(ctl.Run({"charges"}).out.find("tel1.last = \\x1B]0;title\\x07\n"), std::string::npos);
}

// The adapter's texts are bytes; JSON output converts those above ASCII
// instead of failing on them.
TEST(TorvactlDisplay, ChargeTextsAboveAsciiBecomeJsonCharacters) {
    // The literal is split after \xA5 because a hex escape takes in every hex digit that follows,
    // and \xA510 would be read as a single character too large for a byte.
    Torvactl ctl({"--last-charge",
                  "1=\xA5"
                  "10",
                  "--total-charge", "2=\xFF"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    const ProcessResult result = ctl.Run({"--json", "charges"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const nlohmann::json charges = nlohmann::json::parse(result.out);
    EXPECT_EQ(charges.at("last").at("tel1"), "\u00A510");
    EXPECT_EQ(charges.at("accumulated").at("tel2"), "\u00FF");
}

TEST(TorvactlBackup, AFailedBackupLeavesNoFileBehind) {
    // ATI4 reads the product name, which a backup has to hold, so the run fails after the
    // handshake has already worked.
    Torvactl ctl({"--error-on", "ATI4"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    // Counts the entries of the folder that b.json would be written to. A count, unlike a look for
    // b.json, also notices a partial file left under another name.
    const auto before = std::distance(std::filesystem::directory_iterator(ctl.emulator.Directory()),
                                      std::filesystem::directory_iterator());
    const ProcessResult result = ctl.Run({"backup", "b.json"});
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    // Counted again after torvactl has ended, so a file it made and removed on the way does no
    // harm.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ctl.emulator.Directory()),
                            std::filesystem::directory_iterator()),
              before);
}

}  // namespace
}  // namespace torva
