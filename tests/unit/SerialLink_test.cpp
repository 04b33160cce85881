#include <gtest/gtest.h>

#include "support/ScriptedLink.h"

namespace torva::testing {
namespace {

class SerialLinkTest : public ::testing::Test, protected ScriptedLink {};

TEST_F(SerialLinkTest, WriteBytewisePausesPurgesThenWritesOneBytePerCall) {
    int yields = 0;
    serial.SetYieldHook([&] { ++yields; });
    port.ScheduleInput(0, "stale");
    port.ClearErrors();  // the stale bytes have arrived
    ASSERT_TRUE(serial.WriteBytewise("AT\r"));
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(clock.SleptMilliseconds(), 50);
    EXPECT_EQ(port.writeCalls, (std::vector<std::string>{"A", "T", "\r"}));
    EXPECT_FALSE(port.ClearErrors()) << "input that came before the command is discarded";
}

TEST_F(SerialLinkTest, WriteBytewiseOfEmptyTextPausesAndWritesNothing) {
    EXPECT_TRUE(serial.WriteBytewise(""));
    EXPECT_EQ(clock.SleptMilliseconds(), 50);
    EXPECT_TRUE(port.writeCalls.empty());
}

TEST_F(SerialLinkTest, WriteBytewiseStopsAtTheFirstFailedByte) {
    port.failWriteAfterBytes = 2;
    EXPECT_FALSE(serial.WriteBytewise("ATI3\r"));
    EXPECT_EQ(port.writeCalls, (std::vector<std::string>{"A", "T"}));
}

TEST_F(SerialLinkTest, WriteTextIsOneWrite) {
    EXPECT_TRUE(serial.WriteText("block"));
    EXPECT_EQ(port.writeCalls, (std::vector<std::string>{"block"}));
}

TEST_F(SerialLinkTest, ReadByteKeepsTheBufferWhenNothingComes) {
    char buffer = 'x';
    const double before = clock.Elapsed();
    EXPECT_FALSE(serial.ReadByte(buffer, 2));
    EXPECT_EQ(buffer, 'x');
    EXPECT_GE(clock.Elapsed() - before, 1.5);
    EXPECT_LE(clock.Elapsed() - before, 2.5);
}

// The windows get to repaint while a read waits, every tenth of a second,
// and the wait itself stays as long as it was.
TEST_F(SerialLinkTest, ReadByteCallsTheWaitHookWhileItWaits) {
    int calls = 0;
    serial.SetWaitHook([&] { ++calls; });
    char buffer = 'x';
    const double before = clock.Elapsed();
    EXPECT_FALSE(serial.ReadByte(buffer, 2));
    EXPECT_GE(clock.Elapsed() - before, 1.5);
    EXPECT_LE(clock.Elapsed() - before, 2.5);
    EXPECT_GE(calls, 15);
    EXPECT_LE(calls, 26);

    calls = 0;
    port.ScheduleInput(1.2, "K");
    EXPECT_TRUE(serial.ReadByte(buffer, 2));
    EXPECT_EQ(buffer, 'K');
    EXPECT_GE(calls, 12);
}

TEST_F(SerialLinkTest, ReadByteReturnsAByteThatArrivesWithinTheTimeout) {
    port.ScheduleInput(1.2, "K");
    char buffer = 0;
    EXPECT_TRUE(serial.ReadByte(buffer, 2));
    EXPECT_EQ(buffer, 'K');
}

// Late in a second the rounded start lies ahead of the clock; one attempt
// is still all a time-out of 0 gets, not a poll up to the next second.
TEST_F(SerialLinkTest, ReadByteWithTimeoutZeroTriesOnce) {
    for (const double start : {43200.0, 43200.2, 43200.7, 86399.9}) {
        clock.Set(start);
        char buffer = 'x';
        const double before = clock.Elapsed();
        EXPECT_FALSE(serial.ReadByte(buffer, 0)) << "start " << start;
        EXPECT_EQ(clock.Elapsed(), before) << "start " << start;
        EXPECT_EQ(buffer, 'x');
    }
}

// The start is rounded to a whole second, so the wait is the timeout give or
// take half a second, whatever the reading it starts from.
TEST_F(SerialLinkTest, ReadByteTimesOutWithinHalfASecondOfItsTimeout) {
    struct Case {
        double start;
        int timeout;
    };
    for (const Case c : {Case{86399.0, 10}, Case{86399.6, 10}, Case{86399.4, 2}, Case{0.2, 3}, Case{2.0e8 + 0.7, 2}}) {
        clock.Set(c.start);
        const double before = clock.Elapsed();
        char buffer = 0;
        EXPECT_FALSE(serial.ReadByte(buffer, c.timeout));
        const double waited = clock.Elapsed() - before;
        EXPECT_GE(waited, c.timeout - 0.5) << "start " << c.start;
        EXPECT_LE(waited, c.timeout + 0.5) << "start " << c.start;
    }
}

// The port's reason for a failed write or read is kept for the message;
// silence is no fault of the port, and clears an earlier one.
TEST_F(SerialLinkTest, AFailureKeepsThePortsReasonATimeOutHasNone) {
    char buffer = 0;
    port.failWriteAfterBytes = 1;
    EXPECT_FALSE(serial.WriteBytewise("AT\r"));
    EXPECT_EQ(serial.LastFault().Problem(), LinkProblem::DeviceGone);
    EXPECT_EQ(serial.LastFault().Describe(), "the device went away (Input/output error)");
    EXPECT_FALSE(serial.ReadByte(buffer, 1));
    EXPECT_FALSE(serial.LastFault().Failed());

    serial.ClosePort();
    EXPECT_FALSE(serial.ReadByte(buffer, 1));
    EXPECT_EQ(serial.LastFault().Problem(), LinkProblem::NotOpen);
    EXPECT_FALSE(serial.WriteText("x"));
    EXPECT_EQ(serial.LastFault().Describe(), "the port is not open");
}

// A write the line held back names the modem lines as they were then;
// where they cannot be read, what a held-back write most likely means.
TEST_F(SerialLinkTest, AHeldBackWriteSaysWhatTheLinesTellOfIt) {
    const std::string ctsOff =
        "CTS is off: the adapter is not ready to receive (is it switched on, and does the cable carry RTS/CTS?)";
    const struct {
        ModemLines lines;
        bool readable;
        std::string described;
    } cases[] = {
        {ModemLines{false, true, false}, true, "the write timed out; " + ctsOff + "; DSR is on, DCD is off"},
        {ModemLines{true, true, true}, true, "the write timed out; CTS is on, DSR is on, DCD is on"},
        {ModemLines{false, false, false}, false,
         "the write timed out; with RTS/CTS flow control that most likely means " + ctsOff},
    };
    ASSERT_TRUE(serial.SetPortTimeouts(0, 1500));
    for (const auto& c : cases) {
        port.lines = c.lines;
        port.linesReadable = c.readable;
        port.holdLineSeconds = 5;
        EXPECT_FALSE(serial.WriteBytewise("AT\r"));
        EXPECT_EQ(serial.LastFault().Describe(), c.described);
    }
}

TEST_F(SerialLinkTest, FailedTimeoutSettingClosesThePort) {
    port.failTimeouts = true;
    EXPECT_FALSE(serial.SetPortTimeouts(0, 10000));
    EXPECT_FALSE(serial.IsPortOpen());
    EXPECT_FALSE(serial.ConfigurePort());
}

TEST_F(SerialLinkTest, ConfigureSetsTheDefaultWriteTimeouts) {
    ASSERT_TRUE(serial.ConfigurePort());
    EXPECT_EQ(port.writeMultiplierMs, 0);
    EXPECT_EQ(port.writeConstantMs, 1500);
}

TEST_F(SerialLinkTest, ClosingTwiceIsHarmlessAndEverythingFailsAfterwards) {
    serial.ClosePort();
    serial.ClosePort();
    char buffer = 0;
    EXPECT_FALSE(serial.ReadByte(buffer, 1));
    EXPECT_FALSE(serial.WriteBytewise("AT\r"));
    EXPECT_FALSE(serial.SetPortSpeed(9600));
}

TEST_F(SerialLinkTest, ClearPortErrorsTellsWhetherBytesWait) {
    EXPECT_FALSE(serial.ClearPortErrors());
    port.ScheduleInput(0, "x");
    EXPECT_TRUE(serial.ClearPortErrors());
}

}  // namespace
}  // namespace torva::testing
