/*
 * Drives Handshake over a scripted serial port whose input is scheduled in time. The handshake
 * discards waiting input, sends ATI3 and CR, and collects the answer until two seconds of silence
 * or an overall limit ends it. From that answer come its return value and three fields of the
 * shared link state: EchoOn, VerboseCodes and DeviceMode. The tests check which of these an answer
 * changes and which it leaves.
 */
#include <gtest/gtest.h>

#include "exchange/AnswerTimeLimit.h"
#include "exchange/Handshake.h"
#include "support/ScriptedLink.h"

namespace torva::testing {
namespace {

// GoogleTest builds a new fixture for each test, so port, clock and state start afresh there, but
// not between cases looped over inside one test; those loops reset the state themselves.
class HandshakeTest : public ::testing::Test, protected ScriptedLink {};

// Each case starts from a device mode it must not end with unless the
// handshake sets it, so "left unchanged" and "set" are told apart.
TEST_F(HandshakeTest, LearnsEchoCodesAndMode) {
    constexpr int kNone = LinkState::NoAdapter, kNormal = LinkState::Normal, kBoot = LinkState::UpdateIncomplete;
    struct Case {
        const char* what;
        std::string answer;
        bool result;
        bool echo;
        bool words;
        int modeBefore;
        int mode;
    };
    // The version alone decides the mode: V1.20 gives Normal even when an error follows, V0.00
    // gives UpdateIncomplete, and any other identification leaves the mode as it was. VerboseCodes
    // ends up false only for the two answers that close with the digit 0; the digit error 4 still
    // leaves it true.
    const Case cases[] = {
        {"echo, words", "ATI3\r\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n", true, true, true, kNone, kNormal},
        {"echo, digits", "ATI3\r\r\nATI3 = ROM Version V1.20\r\n0\r", true, true, false, kBoot, kNormal},
        {"no echo, words", "\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n", true, false, true, kNone, kNormal},
        {"no echo, digits", "\r\nATI3 = ROM Version V1.20\r\n0\r", true, false, false, kNone, kNormal},
        {"boot version", "\r\nATI3 = ROM Version V0.00\r\n\r\nOK\r\n", true, false, true, kNormal, kBoot},
        {"boot version, code not examined", "ATI3\r\r\nATI3 = ROM Version V0.00", true, true, true, kNone, kBoot},
        {"error after the version", "\r\nATI3 = ROM Version V1.20\r\n\r\nERROR\r\n", false, false, true, kNone,
         kNormal},
        {"digit error after the version", "\r\nATI3 = ROM Version V1.20\r\n\r\n4\r", false, false, true, kBoot,
         kNormal},
        {"no result code", "\r\nATI3 = ROM Version V1.20\r\n", false, false, true, kNone, kNormal},
        {"last byte not CR or LF", "\r\nATI3 = ROM Version V1.20\r\n\r\nOK", false, false, true, kNone, kNormal},
        {"other identification", "\r\nATI3 = SOMETHING ELSE\r\n\r\nOK\r\n", false, false, true, kNormal, kNormal},
        {"other identification, from boot", "\r\nATI3 = SOMETHING ELSE\r\n\r\nOK\r\n", false, false, true, kBoot,
         kBoot},
        // What comes back at the wrong speed: bytes that frame nothing.
        {"noise", std::string("\xfe\x00\x86\r\x9f\xff\x0a\x80\x00\x00\r\n", 12), false, false, true, kNormal, kNormal},
    };
    for (const Case& c : cases) {
        state = LinkState{};
        state.DeviceMode = c.modeBefore;
        port.ScheduleInput(0.1, c.answer);
        EXPECT_EQ(Handshake(serial, state), c.result) << c.what;
        EXPECT_EQ(state.EchoOn, c.echo) << c.what;
        EXPECT_EQ(state.VerboseCodes, c.words) << c.what;
        EXPECT_EQ(state.DeviceMode, c.mode) << c.what;
    }
}

TEST_F(HandshakeTest, SilenceFailsAfterTwoSecondsAndKeepsEchoAndMode) {
    state.EchoOn = true;
    state.DeviceMode = LinkState::Normal;
    const double before = clock.Elapsed();
    EXPECT_FALSE(Handshake(serial, state));
    EXPECT_TRUE(state.EchoOn);
    // Silence is not treated like a failed write: the mode stays, while a failed write sets it to
    // NoAdapter.
    EXPECT_EQ(state.DeviceMode, LinkState::Normal);
    EXPECT_GE(clock.Elapsed() - before, 1.5);
    EXPECT_LE(clock.Elapsed() - before, 3.0);
}

// Five bytes are needed to tell an echo from its absence; a shorter answer
// keeps what the last handshake found, whichever way it looks.
TEST_F(HandshakeTest, AnAnswerTooShortToShowTheEchoKeepsEchoOn) {
    struct Case {
        bool echoBefore;
        std::string answer;
        bool echoAfter;
    };
    // ATI3 is four bytes, so EchoOn stays false, while ATI3 with its CR makes five and turns it
    // on; the five bytes of the last case are no echo and turn it off. None of these answers holds
    // an identification, so each handshake fails.
    const Case cases[] = {
        {true, "0", true},      {true, "\r\n0\r", true}, {false, "A", false},
        {false, "ATI3", false}, {false, "ATI3\r", true}, {true, "\r\n0\r\n", false},
    };
    for (const Case& c : cases) {
        state = LinkState{};
        state.EchoOn = c.echoBefore;
        port.ScheduleInput(0.1, c.answer);
        EXPECT_FALSE(Handshake(serial, state)) << c.answer.size() << " bytes";
        EXPECT_EQ(state.EchoOn, c.echoAfter) << c.answer.size() << " bytes, echo before " << c.echoBefore;
    }
}

TEST_F(HandshakeTest, ReadsUntilTwoSecondsOfSilence) {
    const std::string answer = "\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n";
    // The gaps of one second stay under the two that end the answer. Its 34 bytes are in by second
    // 34, so the handshake returns at about second 36, above the 35.5 checked below.
    for (std::size_t i = 0; i < answer.size(); ++i) port.ScheduleInput(1.0 * (i + 1), answer.substr(i, 1));
    EXPECT_TRUE(Handshake(serial, state));
    EXPECT_GE(clock.Elapsed(), answer.size() + 1.5);
}

TEST_F(HandshakeTest, FailedWriteMeansNoAdapter) {
    state.DeviceMode = LinkState::Normal;
    port.failWriteAfterBytes = 0;
    EXPECT_FALSE(Handshake(serial, state));
    EXPECT_EQ(state.DeviceMode, LinkState::NoAdapter);
}

TEST_F(HandshakeTest, SendsTheQueryAfterDiscardingInput) {
    port.ScheduleInput(0, "noise");
    port.ClearErrors();
    port.ScheduleInput(0.1, "\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n");
    EXPECT_TRUE(Handshake(serial, state));
    std::string sent;
    for (const auto& call : port.writeCalls) sent += call;
    EXPECT_EQ(sent, "ATI3\r");
    // Five writes for five bytes: the query goes out one byte at a time.
    EXPECT_EQ(port.writeCalls.size(), 5u);
}

TEST_F(HandshakeTest, AnAdapterThatNeverFallsSilentStillEnds) {
    port.ScheduleInput(0.1, std::string(kMaxHandshakeAnswerBytes + 100, 'x'));
    EXPECT_FALSE(Handshake(serial, state));
}

// A byte every 1.5 s never leaves the 2 s of silence that end the answer;
// the overall limit does.
TEST_F(HandshakeTest, AnAnswerThatTricklesEndsAtTheOverallLimit) {
    // The trickle lasts 200 times 1.5 s, so 300 s; it must outlast kAnswerTimeLimitSeconds, or the
    // silence after the last byte would end the read instead.
    for (int i = 1; i <= 200; ++i) port.ScheduleInput(1.5 * i, "x");
    state.DeviceMode = LinkState::Normal;
    const double before = clock.Elapsed();
    EXPECT_FALSE(Handshake(serial, state));
    EXPECT_GE(clock.Elapsed() - before, kAnswerTimeLimitSeconds);
    // A wait for one more byte may still be running when the limit passes, so its timeout is
    // added, with a second to spare.
    EXPECT_LE(clock.Elapsed() - before, kAnswerTimeLimitSeconds + kHandshakeByteTimeoutSeconds + 1);
    EXPECT_EQ(state.DeviceMode, LinkState::Normal);
}

}  // namespace
}  // namespace torva::testing
