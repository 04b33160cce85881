#include <gtest/gtest.h>

#include "exchange/AnswerTimeLimit.h"
#include "exchange/AnswerValue.h"
#include "support/ScriptedLink.h"

namespace torva::testing {
namespace {

class CommandExchangeTest : public ::testing::Test, protected ScriptedLink {
protected:
    // The answer comes after the command has gone out, past the pause.
    void Answer(const std::string& bytes) { port.ScheduleInput(kAfterThePause, bytes); }
    static constexpr double kAfterThePause = SerialLink::kWritePauseMs / 1000.0 + 0.01;
    void Mode(bool echo, bool words) {
        state.EchoOn = echo;
        state.VerboseCodes = words;
    }
};

TEST_F(CommandExchangeTest, SendCommandAcceptsOnlyABareAcknowledgement) {
    constexpr auto kAccepted = CommandOutcome::Accepted;
    constexpr auto kRefused = CommandOutcome::Refused;
    constexpr auto kUnknown = CommandOutcome::Unknown;
    struct Case {
        bool echo;
        bool words;
        std::string answer;
        CommandOutcome outcome;
    };
    const Case cases[] = {
        {true, true, "AT$S\r\r\nOK\r\n", kAccepted},
        {true, false, "AT$S\r0\r", kAccepted},
        {false, true, "\r\nOK\r\n", kAccepted},
        {false, false, "0\r", kAccepted},
        // A success code after an information line is not an acknowledgement,
        // nor a refusal: the adapter may have carried the command out.
        {false, true, "\r\nAT$S = 1\r\n\r\nOK\r\n", kUnknown},
        {true, true, "AT$S\r\r\nAT$S = 1\r\n\r\nOK\r\n", kUnknown},
        // Only the length is judged: an echo the adapter did not send is short.
        {true, true, "\r\nOK\r\n", kUnknown},
        {false, true, "\r\nERROR\r\n", kRefused},
        {false, false, "\r\n4\r", kRefused},
        {true, true, "AT$S\r\r\nERROR\r\n", kRefused},
    };
    for (const Case& c : cases) {
        Mode(c.echo, c.words);
        Answer(c.answer);
        EXPECT_EQ(exchange.SendCommand("AT$S"), c.outcome == kAccepted) << ::testing::PrintToString(c.answer);
        EXPECT_EQ(exchange.LastOutcome(), c.outcome) << ::testing::PrintToString(c.answer);
    }
}

TEST_F(CommandExchangeTest, SendCommandWritesTheLineWithCarriageReturnOnly) {
    Mode(false, true);
    Answer("\r\nOK\r\n");
    ASSERT_TRUE(exchange.SendCommand("ATC11"));
    std::string sent;
    for (const auto& call : port.writeCalls) sent += call;
    EXPECT_EQ(sent, "ATC11\r");
}

TEST_F(CommandExchangeTest, ErrorCodesEndTheAnswerAtOnce) {
    Mode(false, true);
    Answer("\r\nERROR\r\n");
    const double before = clock.Elapsed();
    std::string output = "kept";
    EXPECT_FALSE(exchange.QueryCommand("AT$D2?", output));
    EXPECT_EQ(output, "kept");
    EXPECT_LT(clock.Elapsed() - before, 1.0);
}

// With echo and digit codes an error digit follows the echo's CR without LF,
// which is not a recognised ending: only ten seconds of silence end it.
TEST_F(CommandExchangeTest, EchoedDigitErrorIsOnlyRecognisedBySilence) {
    Mode(true, false);
    Answer("AT$S\r4\r");
    const double before = clock.Elapsed();
    EXPECT_FALSE(exchange.SendCommand("AT$S"));
    EXPECT_GE(clock.Elapsed() - before, 9.5);
}

TEST_F(CommandExchangeTest, SilenceFailsAfterTenSeconds) {
    Mode(false, true);
    const double before = clock.Elapsed();
    EXPECT_FALSE(exchange.SendCommand("AT$S"));
    EXPECT_EQ(exchange.LastOutcome(), CommandOutcome::Unknown);
    EXPECT_GE(clock.Elapsed() - before, 9.5);
    EXPECT_LE(clock.Elapsed() - before, 11.0);
}

TEST_F(CommandExchangeTest, TheTenSecondsApplyToEachByte) {
    Mode(false, true);
    port.ScheduleInput(8, "\r\nAT$D2 = ");
    port.ScheduleInput(16, "1\r\n");
    port.ScheduleInput(24, "\r\nOK\r\n");
    std::string output;
    EXPECT_TRUE(exchange.QueryCommand("AT$D2?", output));
    EXPECT_EQ(output, "\r\nAT$D2 = 1\r\n");
}

TEST_F(CommandExchangeTest, QueryStripsEchoAndResultCode) {
    struct Case {
        bool echo;
        bool words;
        std::string answer;
        std::string output;
    };
    const Case cases[] = {
        {false, true, "\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n", "\r\nATI3 = ROM Version V1.20\r\n"},
        {true, true, "ATI3\r\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n", "\r\nATI3 = ROM Version V1.20\r\n"},
        {false, false, "\r\nATI3 = ROM Version V1.20\r\n0\r", "\r\nATI3 = ROM Version V1.20\r\n"},
        {true, false, "ATI3\r\r\nATI3 = ROM Version V1.20\r\n0\r", "\r\nATI3 = ROM Version V1.20\r\n"},
        {false, true, "\r\nOK\r\n", ""},
    };
    for (const Case& c : cases) {
        Mode(c.echo, c.words);
        Answer(c.answer);
        std::string output = "old";
        ASSERT_TRUE(exchange.QueryCommand("ATI3", output)) << ::testing::PrintToString(c.answer);
        EXPECT_EQ(output, c.output);
    }
    EXPECT_EQ(ValueCut("\r\nATI3 = ROM Version V1.20\r\n", "ATI3 = "), "ROM Version V1.20");
}

TEST_F(CommandExchangeTest, QueryShorterThanEchoAndCodeFails) {
    Mode(true, true);
    Answer("\r\nOK\r\n");  // no echo although one is expected
    std::string output = "kept";
    EXPECT_FALSE(exchange.QueryCommand("ATI3", output));
    EXPECT_EQ(output, "kept");
}

TEST_F(CommandExchangeTest, EndlessAnswerIsCutOffAsAFailure) {
    Mode(false, true);
    Answer(std::string(CommandExchange::kMaxAnswerBytes + 10, 'x'));
    std::string answer;
    EXPECT_FALSE(exchange.ReadResponse(answer));
    EXPECT_EQ(answer.size(), CommandExchange::kMaxAnswerBytes);
}

// One byte every 3 s never lets the 10 s per byte run out; the whole answer
// is cut off at the overall limit instead of running for hours.
TEST_F(CommandExchangeTest, AnAnswerThatTricklesFailsAtTheOverallLimit) {
    Mode(false, true);
    for (int i = 1; i <= 100; ++i) port.ScheduleInput(3.0 * i, "x");
    const double before = clock.Elapsed();
    std::string output = "kept";
    EXPECT_FALSE(exchange.QueryCommand("AT$D2?", output));
    EXPECT_EQ(output, "kept");
    EXPECT_GE(clock.Elapsed() - before, kAnswerTimeLimitSeconds);
    EXPECT_LE(clock.Elapsed() - before, kAnswerTimeLimitSeconds + CommandExchange::kByteTimeoutSeconds);
}

// The longest answer a working adapter gives, at the slowest speed: 9 s of
// thought, then 16 KiB at 960 bytes a second, ends well inside the limit.
TEST_F(CommandExchangeTest, ALongAnswerAtTheSlowestSpeedIsNotCutOff) {
    Mode(false, true);
    const std::string line = "\r\n" + std::string(94, 'r');
    for (int i = 0; i < 16 * 1024 / 96; ++i) port.ScheduleInput(9.0 + 0.1 * i, line);
    port.ScheduleInput(9.0 + 0.1 * (16 * 1024 / 96), "\r\n\r\nOK\r\n");
    std::string answer;
    EXPECT_TRUE(exchange.ReadResponse(answer));
    EXPECT_GT(answer.size(), 16000u);
}

// Input that arrives during the 50 ms pause before a command is stale: it
// is discarded after the pause, just before the command goes out.
TEST_F(CommandExchangeTest, InputArrivingDuringThePauseIsDiscarded) {
    Mode(false, true);
    port.ScheduleInput(0.02, "\r\nRING\r\n");
    port.ScheduleInput(0.06, "\r\nOK\r\n");
    EXPECT_TRUE(exchange.SendCommand("AT$S"));
}

TEST_F(CommandExchangeTest, ReadResponseRecognisesTheEndingsInOrder) {
    struct Case {
        std::string answer;
        bool success;
    };
    const Case cases[] = {
        {"\r\nOK\r\n", true},
        {"x\r\n0\r", true},
        {"x\r0\r", true},
        {"0\r", true},
        {"\r\nERROR\r\n", false},
        {"\r\n4\r", false},
        // The endings are tested at every CR or LF, so text may come before.
        {"\r\nAT$D2 = 1\r\n\r\nOK\r\n", true},
    };
    for (const Case& c : cases) {
        Answer(c.answer);
        std::string answer;
        EXPECT_EQ(exchange.ReadResponse(answer), c.success) << ::testing::PrintToString(c.answer);
        EXPECT_EQ(answer, c.answer);
    }
}

// The reader does not ask which form the adapter uses: in either form a
// line "0" or "OK" ends the answer with success and a line "4" or "ERROR"
// with failure, leaving whatever follows unread.
TEST_F(CommandExchangeTest, EveryEndingCountsWhateverTheCodeForm) {
    struct Case {
        std::string upToTheEnding;
        bool success;
    };
    const Case cases[] = {
        {"\r\nrecord\r\n0\r", true},
        {"\r\nrecord\r\nOK\r\n", true},
        {"\r\nrecord\r\n4\r", false},
        {"\r\nrecord\r\nERROR\r\n", false},
    };
    for (const bool words : {true, false}) {
        Mode(false, words);
        for (const Case& c : cases) {
            Answer(c.upToTheEnding + "\nlater record\r\n");
            std::string answer;
            EXPECT_EQ(exchange.ReadResponse(answer), c.success) << ::testing::PrintToString(c.upToTheEnding);
            EXPECT_EQ(answer, c.upToTheEnding);
            port.PurgeInput();
        }
    }
}

}  // namespace
}  // namespace torva::testing
