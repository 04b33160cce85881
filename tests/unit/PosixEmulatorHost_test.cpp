// The emulator host's command line and its wire log, without a process.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/WireLog.h"
#include "support/TemporaryDirectory.h"

namespace torva::emulator {
namespace {

using Args = std::vector<std::string>;

// Each row is parsed into a fresh HostOptions, so its predicate sees the defaults plus what that
// row's flags set.
TEST(EmulatorHostOptions, GoodFlagsSetWhatTheyName) {
    struct Case {
        Args args;
        std::function<bool(const HostOptions&)> holds;
    };
    // The empty first row pins the defaults. An errorAt of 0 cannot come from the flag, since the
    // refusals below include --error-at 0.
    const Case cases[] = {
        {{}, [](const HostOptions& o) { return o.com == 1 && o.dir == "." && !o.help && o.adapter.errorAt == 0; }},
        {{"--com", "9", "--dir", "/tmp"}, [](const HostOptions& o) { return o.com == 9 && o.dir == "/tmp"; }},
        {{"--echo", "off", "--codes", "digits"},
         [](const HostOptions& o) { return !o.adapter.echo && !o.adapter.wordCodes; }},
        {{"--error-at", "3", "--silent-at", "4", "--hangup-at", "5", "--endless-at", "6"},
         [](const HostOptions& o) {
             const auto& a = o.adapter;
             return a.errorAt == 3 && a.silentAt == 4 && a.hangupAt == 5 && a.endlessAt == 6;
         }},
        {{"--unframed-error-at", "7", "--info-line-at", "8"},
         [](const HostOptions& o) { return o.adapter.unframedErrorAt == 7 && o.adapter.infoLineAt == 8; }},
        {{"--error-on", "AT$S", "--silent-on", "ATI4", "--unframed-error-on", "AT&F", "--info-line-on", "ATC11"},
         [](const HostOptions& o) {
             const auto& a = o.adapter;
             return a.errorOn == "AT$S" && a.silentOn == "ATI4" && a.unframedErrorOn == "AT&F" &&
                    a.infoLineOn == "ATC11";
         }},
        // A value is taken as it stands, even when it looks like a flag.
        {{"--error-on", "--help"}, [](const HostOptions& o) { return o.adapter.errorOn == "--help" && !o.help; }},
        {{"--last-charge", "2=", "--total-charge", "0=12 yen"},
         [](const HostOptions& o) {
             // The text after the equals sign is kept as it stands: "2=" stores an empty string at
             // index 2, and "0=12 yen" keeps its space at index 0.
             return o.adapter.lastCharges[2].empty() && o.adapter.totalCharges[0] == "12 yen";
         }},
        {{"--download-answer", "none", "--download-final", "error", "--download-silence", "250"},
         [](const HostOptions& o) {
             // The silence is given in milliseconds and held in seconds: 250 becomes 0.25, which
             // binary floating point holds exactly, so comparing with == works.
             const auto& a = o.adapter;
             return a.downloadAnswer == DownloadReply::Silent && a.downloadFinal == DownloadReply::Error &&
                    a.downloadSilenceSeconds == 0.25;
         }},
        {{"--download-size", "1300", "--download-stray", "100", "--download-hold-after", "512", "--download-hold",
          "40"},
         [](const HostOptions& o) {
             // The two hold values land in HostOptions itself, the size and the stray byte's
             // position in its adapter part.
             return o.adapter.downloadSize == 1300 && o.adapter.strayByteAfter == 100 && o.holdAfter == 512 &&
                    o.holdMs == 40;
         }},
        {{"--help"}, [](const HostOptions& o) { return o.help; }},
        {{"--speed", "9600", "-h"}, [](const HostOptions& o) { return o.help && o.adapter.answerSpeed == 9600; }},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        // This is an ASSERT because the predicate means nothing on options that failed to parse;
        // the first such row ends the test.
        ASSERT_TRUE(ParseHostOptions(c.args, options, error)) << ::testing::PrintToString(c.args) << ": " << error;
        EXPECT_TRUE(c.holds(options)) << ::testing::PrintToString(c.args);
        EXPECT_EQ(error, "");
    }
}

TEST(EmulatorHostOptions, BadFlagsAreRefusedWithAMessage) {
    struct Case {
        Args args;
        const char* message;
    };
    // A flag at the end of the line lacks its value even when complete pairs precede it. "3x"
    // shows that a number with trailing characters is refused whole, and 99999999999, which does
    // not fit in 32 bits, is refused rather than wrapped. "10" is a good number for --com and
    // fails on the range alone.
    const Case cases[] = {
        {{"--error-at"}, "--error-at needs a value"},
        {{"--com", "1", "--info-line-on"}, "--info-line-on needs a value"},
        {{"--error-at", "0"}, "--error-at needs a positive whole number, not '0'"},
        {{"--silent-at", "-2"}, "needs a positive whole number"},
        {{"--unframed-error-at", "3x"}, "needs a positive whole number"},
        {{"--info-line-at", ""}, "needs a positive whole number"},
        {{"--speed", "99999999999"}, "needs a positive whole number"},
        {{"--com", "10"}, "--com must be 1 to 9"},
        {{"--echo", "yes"}, "--echo must be on or off"},
        {{"--codes", "WORDS"}, "--codes must be words or digits"},
        {{"--download-final", "maybe"}, "--download-final must be ok, none or error"},
        {{"--last-charge", "3=1"}, "PORT=TEXT"},
        {{"--frobnicate", "1"}, "unknown option: --frobnicate"},
        {{"extra"}, "unexpected argument: extra"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.args, options, error)) << ::testing::PrintToString(c.args);
        // A substring search lets a row give only the part of the message that matters, as the
        // shorter ones do.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(EmulatorHostOptions, TheUsageNamesEveryFaultFlag) {
    std::ostringstream usage;
    PrintUsage(usage);
    // The list is written out by hand, so a new fault flag is checked here only once it is added.
    for (const char* flag : {"--error-at", "--silent-at", "--error-on", "--silent-on", "--hangup-at", "--endless-at",
                             "--unframed-error-at", "--unframed-error-on", "--info-line-at", "--info-line-on"}) {
        EXPECT_NE(usage.str().find(flag), std::string::npos) << flag;
    }
}

TEST(EmulatorWireLog, OneLinePerChunkWithTimeAndDirection) {
    testing::TemporaryDirectory files;
    const std::string path = files.Path() + "/wire.log";
    {
        // The inner block destroys the log before the file is read back, so the check does not
        // depend on when its output is flushed.
        WireLog log;
        ASSERT_TRUE(log.Open(path));
        log.Write('>', "AT\r");
        log.Write('<', "");  // nothing on the wire, nothing logged
        log.Write('<', "AT\r\r\nOK\r\n");
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Three writes give two lines: the empty chunk leaves none, not even a bare time and
    // direction.
    ASSERT_EQ(lines.size(), 2u);
    // The whole line must match: seconds with exactly six decimals, the direction, then the
    // chunk's text. Group 1 is the direction and group 2 the text.
    const std::regex form(R"(\d+\.\d{6} ([<>]) (.*))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, form)) << lines[0];
    EXPECT_EQ(m[1], ">");
    // The expected text ends in a backslash and the letter r, two characters standing for the one
    // CR byte written.
    EXPECT_EQ(m[2], "AT\\r");
    ASSERT_TRUE(std::regex_match(lines[1], m, form)) << lines[1];
    EXPECT_EQ(m[1], "<");
    // The chunk held two line feeds, yet it stays on one line because they are written as escapes;
    // getline would otherwise have split it.
    EXPECT_EQ(m[2], "AT\\r\\r\\nOK\\r\\n");
}

}  // namespace
}  // namespace torva::emulator
