#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "serial/Clock.h"
#include "serial/SerialLink.h"
#include "serial/Win32SerialPort.h"

namespace torva {
namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The backend against torva-emulator on a real port: scripts/test-windows
// maps a COM port to the emulator's pseudo-terminal and names its number in
// TORVA_EMULATOR_COM. Every test leaves the emulator in command mode.
class Win32SerialPortTest : public testing::Test {
protected:
    void SetUp() override {
        const char* com = std::getenv("TORVA_EMULATOR_COM");
        if (com == nullptr) GTEST_SKIP() << "TORVA_EMULATOR_COM names no COM port that leads to torva-emulator";
        ASSERT_TRUE(port_.Open(std::atoi(com))) << "COM" << com;
        ASSERT_TRUE(port_.SetWriteTimeouts(0, 1500));
        ASSERT_TRUE(port_.Configure());
        ASSERT_TRUE(port_.SetSpeed(115200));
        port_.PurgeInput();
    }

    // Everything that arrives until the adapter has been quiet for a while.
    std::string ReadUntilQuiet() {
        std::string received;
        char byte = 0;
        while (link_.ReadByte(byte, 2)) received += byte;
        return received;
    }

    Win32SerialPort port_;
    SystemClock clock_;
    SerialLink link_{port_, clock_};
};

TEST_F(Win32SerialPortTest, AByteArrivingDuringTheWaitEndsItAtOnceAndIsReadFirst) {
    // In download mode the adapter gives its final code only once the data
    // has stopped for two seconds: a byte that comes well after the wait began.
    ASSERT_TRUE(port_.Write("AT&#R4\r"));
    ASSERT_NE(ReadUntilQuiet().find("OK"), std::string::npos);
    ASSERT_TRUE(port_.Write("X"));

    const auto start = SteadyClock::now();
    port_.WaitForInput(30.0);
    const double waited = SecondsSince(start);
    EXPECT_GT(waited, 1.0) << "returned before anything came";
    EXPECT_LT(waited, 10.0) << "did not return when the byte came";

    char first = 0;
    ASSERT_EQ(port_.TryReadByte(first), ReadAttempt::Byte);
    std::string answer(1, first);
    answer += ReadUntilQuiet();
    EXPECT_EQ(answer, "\r\nOK\r\n");
}

TEST_F(Win32SerialPortTest, AWholeAnswerComesOutInOrderThroughTheWaits) {
    ASSERT_TRUE(port_.Write("AT\r"));
    EXPECT_EQ(ReadUntilQuiet(), "AT\r\r\nOK\r\n");
}

TEST_F(Win32SerialPortTest, WithNothingArrivingTheWaitLastsItsTimeAndNothingIsRead) {
    const auto start = SteadyClock::now();
    port_.WaitForInput(0.5);
    const double waited = SecondsSince(start);
    EXPECT_GE(waited, 0.49);
    EXPECT_LT(waited, 5.0);
    // The wait's limit was for the wait alone: a read looks and returns.
    char byte = 0;
    const auto look = SteadyClock::now();
    EXPECT_EQ(port_.TryReadByte(byte), ReadAttempt::NoData);
    EXPECT_LT(SecondsSince(look), 0.25);
}

TEST_F(Win32SerialPortTest, ANoneOrTinyDeadlineReturnsAtOnce) {
    // A wait handed to the driver as 0 ms would be one without a limit.
    const double deadlines[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 1e-9, 0.0004};
    for (const double seconds : deadlines) {
        SCOPED_TRACE(testing::Message() << "deadline " << seconds << " s");
        const auto start = SteadyClock::now();
        port_.WaitForInput(seconds);
        EXPECT_LT(SecondsSince(start), 1.0);
    }
    char byte = 0;
    EXPECT_EQ(port_.TryReadByte(byte), ReadAttempt::NoData);
    // And through the link: a time-out of 0 is one look, no wait.
    const auto start = SteadyClock::now();
    EXPECT_FALSE(link_.ReadByte(byte, 0));
    EXPECT_LT(SecondsSince(start), 1.0);
}

TEST_F(Win32SerialPortTest, APseudoTerminalBehindTheComPortHasNoModemLinesToRead) {
    // wine asks the pseudo-terminal, which has none: nothing is read, and
    // nothing made up.
    EXPECT_EQ(port_.ReadModemLines(), std::nullopt);
}

TEST(Win32SerialPortClosed, ReadsNoModemLines) {
    Win32SerialPort port;
    EXPECT_EQ(port.ReadModemLines(), std::nullopt);
}

}  // namespace
}  // namespace torva
