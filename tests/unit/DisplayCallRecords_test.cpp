#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/CallRecordCommands.h"
#include "display/CallRecordText.h"
#include "exchange/AnswerTimeLimit.h"
#include "support/ModelLink.h"
#include "support/ScriptedLink.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

std::string Line(std::size_t length, char c = 'x') { return std::string(length, c); }

TEST(CallRecordText, CutAfterTheKeyAndTheTwoCharactersAfterIt) {
    struct Case {
        std::string answer;
        std::optional<std::string> records;
    };
    const Case cases[] = {
        {"\r\nAT\\H0 =\r\nabc\r\n", "abc\r\n"},
        {"\r\nat\\h0 =\r\nabc", "abc"},  // key found whatever the case
        {"\r\nAT\\H0 =\r\n", ""},
        {"0123456789abc", "89abc"},  // no key: from the ninth character
        {"1234567", ""},
        {"123456", std::nullopt},  // shorter than the key
    };
    for (const Case& c : cases) EXPECT_EQ(RecordTextOfAnswer(c.answer), c.records) << c.answer;
}

TEST(CallRecordText, LineBreaksAfterSeventyCountedCharacters) {
    struct Case {
        const char* what;
        std::string records;
        std::string atOpening;
        std::string afterClear;
    };
    const Case cases[] = {
        {"75 then CR LF", Line(75) + "\r\n", Line(70) + "\r\n" + Line(5) + "\r\n", Line(75) + "\r\n"},
        {"70 then CR LF", Line(70) + "\r\n", Line(70) + "\r\n\r\n", Line(70) + "\r\n"},
        {"69 then CR LF: the CR is the 70th", Line(69) + "\r\n", Line(69) + "\r\r\n\n", Line(69) + "\r\n"},
        {"LF restarts the count", Line(40) + "\n" + Line(69) + "\n", Line(40) + "\n" + Line(69) + "\n",
         Line(40) + "\n" + Line(69) + "\n"},
        {"141 without line end", Line(141), Line(70) + "\r\n" + Line(70) + "\r\n" + "x", Line(141)},
        {"NUL shown as a blank and counted", "a\0b\r\n"s + Line(68), "a b\r\n" + Line(68), "a b\r\n" + Line(68)},
        {"NUL at the break", Line(69) + "\0"s + "y", Line(69) + " \r\ny", Line(69) + " y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithLineBreaks(c.records), c.atOpening) << c.what;
        EXPECT_EQ(WithoutLineBreaks(c.records), c.afterClear) << c.what;
    }
}

emulator::AdapterOptions Records(const std::string& records, bool words = true) {
    emulator::AdapterOptions options;
    options.callRecords = records;
    options.wordCodes = words;
    return options;
}

TEST(CallRecords, ReadAtOpeningAndAfterAClear) {
    ModelLink link(Records(Line(75) + "\r\n\0z\r\n"s));
    DisplayData display;
    ASSERT_TRUE(ReadCallRecords(link.session, display, RecordLayout::BrokenAt70));
    EXPECT_EQ(display.CallLogText, Line(70) + "\r\n" + Line(5) + "\r\n z\r\n");

    bool erasedFirst = false;
    ASSERT_TRUE(ClearCallRecords(link.session, display, [&] {
        erasedFirst = display.CallLogText.empty() && link.adapter.CallRecords().empty();
        link.adapter.SetCallRecords(Line(75) + "\0"s);  // a call made meanwhile
    }));
    EXPECT_TRUE(erasedFirst);
    EXPECT_EQ(display.CallLogText, Line(75) + " ");
    EXPECT_EQ(link.adapter.CommandLog(), (Lines{"AT\\H0", "AT%Z", "AT\\H0"}));
}

TEST(CallRecords, AFailedEraseSendsNothingMoreAndKeepsTheText) {
    emulator::AdapterOptions options = Records("abc\r\n");
    options.errorOn = "AT%Z";
    ModelLink link(options);
    DisplayData display;
    display.CallLogText = "shown";
    bool erased = false;
    EXPECT_FALSE(ClearCallRecords(link.session, display, [&] { erased = true; }));
    EXPECT_FALSE(erased);
    EXPECT_EQ(display.CallLogText, "shown");
    EXPECT_EQ(link.adapter.CommandLog(), Lines{"AT%Z"});
}

// The reader ends an answer at any final code in any form, so record lines
// can end it early or make it fail; the command after it still works.
TEST(CallRecords, ARecordLineThatLooksLikeAFinalCode) {
    struct Case {
        const char* line;
        bool words;
        bool read;
        std::string shown;
    };
    const Case cases[] = {
        {"0", false, true, "abc\r\n"},  // CR LF "0" CR: success, digit code cut
        {"0", true, true, "a"},         // the same, but a word code's six characters are cut
        {"OK", false, true, "abc\r\nOK"}, {"OK", true, true, "abc"},
        {"4", true, false, "before"},     {"ERROR", false, false, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.words ? " words" : " digits"));
        ModelLink link(Records("abc\r\n"s + c.line + "\r\nlater record\r\n", c.words));
        DisplayData display;
        display.CallLogText = "before";
        EXPECT_EQ(ReadCallRecords(link.session, display, RecordLayout::AsSent), c.read);
        EXPECT_EQ(display.CallLogText, c.shown);
        EXPECT_TRUE(link.exchange.SendCommand("AT%Z"));
    }
}

TEST(CallRecords, RecordsStillArrivingAfterAnEarlyEndDoNotSpoilTheNextCommand) {
    ScriptedLink link;
    link.state.EchoOn = false;
    link.state.VerboseCodes = true;
    link.port.ScheduleInput(0.1, "\r\nAT\\H0 =\r\nabc\r\n0\r");
    // The rest trickles in over two seconds, long after the next command's
    // purge would have run.
    for (int i = 1; i <= 8; ++i) link.port.ScheduleInput(0.1 + 0.25 * i, "\nrecord " + std::to_string(i) + "\r");
    link.port.ScheduleInput(2.5, "\n\r\nOK\r\n");
    DisplayData display;
    ASSERT_TRUE(ReadCallRecords(link.session, display, RecordLayout::BrokenAt70));
    EXPECT_EQ(display.CallLogText, "a");

    link.port.ScheduleInput(0.5, "\r\nOK\r\n");  // the answer to the erase
    EXPECT_TRUE(link.exchange.SendCommand("AT%Z"));
}

// An adapter that trickles a byte every 0.3 s, after an early end or with
// no final code at all, must not hold the program past the overall answer
// limit: every byte would restart a one-second quiet.
TEST(CallRecords, ATricklingAdapterIsLetGoAtTheOverallAnswerLimit) {
    struct Case {
        const char* what;
        std::string start;
        bool read;
    };
    const Case cases[] = {
        {"records go on after an early end", "\r\nAT\\H0 =\r\nabc\r\n0\r", true},
        {"an answer that never ends", "\r\nAT\\H0 =\r\nabc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedLink link;
        link.state.EchoOn = false;
        link.state.VerboseCodes = true;
        link.port.ScheduleInput(0.1, c.start);
        for (int i = 1; i <= 2000; ++i) link.port.ScheduleInput(0.1 + 0.3 * i, "x");  // ten minutes of it
        DisplayData display;
        EXPECT_EQ(ReadCallRecords(link.session, display, RecordLayout::BrokenAt70), c.read);
        EXPECT_GE(link.clock.Elapsed(), kAnswerTimeLimitSeconds - 1);
        EXPECT_LE(link.clock.Elapsed(), kAnswerTimeLimitSeconds + 1);
    }
}

// What the drain costs when the records ended with the answer: one quiet
// read of a second, which its whole-second start makes 0.5 to 1.5 s.
TEST(CallRecords, AgainstAQuietAdapterTheDrainCostsOneQuietSecond) {
    for (const double startFraction : {0.0, 0.4, 0.6}) {
        SCOPED_TRACE(startFraction);
        ModelLink link(Records("abc\r\n"));
        link.clock.Set(12 * 3600.0 + startFraction);
        DisplayData display;
        ASSERT_TRUE(ReadCallRecords(link.session, display, RecordLayout::AsSent));
        const double drain = link.clock.Elapsed() - SerialLink::kWritePauseMs / 1000.0;
        EXPECT_GE(drain, 0.5);
        EXPECT_LE(drain, 1.5);
    }
}

}  // namespace
}  // namespace torva::testing
