#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "serial/Win32LineSettings.h"

namespace torva {
namespace {

// What a port might report: every byte the given fill, a speed of its own.
DCB ReportedLine(unsigned char fill) {
    DCB line;
    std::memset(&line, fill, sizeof line);
    line.BaudRate = 115200;
    return line;
}

TEST(Win32LineSettingsTest, WritesTheAdapterLineOverWhateverThePortReportedAndKeepsTheRest) {
    struct Case {
        unsigned char fill;
        std::optional<DWORD> speed;
        DWORD expectedSpeed;
    };
    const Case cases[] = {
        {0x00, std::nullopt, 115200}, {0xFF, std::nullopt, 115200}, {0x00, 230400, 230400}, {0xFF, 9600, 9600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << int(c.fill) << ", speed " << c.expectedSpeed);
        DCB line = ReportedLine(c.fill);
        ApplyAdapterLine(line, c.speed);

        // The port's own bytes everywhere but in the fields the line fixes;
        // the flags are the 32-bit word after DCBlength and BaudRate.
        DCB expected = ReportedLine(c.fill);
        expected.DCBlength = 28;
        expected.BaudRate = c.expectedSpeed;
        const std::uint32_t flags = 0x6095;
        std::memcpy(reinterpret_cast<unsigned char*>(&expected) + 8, &flags, sizeof flags);
        expected.ByteSize = 8;
        expected.Parity = 0;
        expected.StopBits = 0;
        EXPECT_EQ(std::memcmp(&line, &expected, sizeof line), 0);
        EXPECT_EQ(line.fDtrControl, DTR_CONTROL_ENABLE);
        EXPECT_EQ(line.fRtsControl, RTS_CONTROL_HANDSHAKE);
    }
}

TEST(Win32LineSettingsTest, ReadsReturnAtOnceAndWritesTakeTheCallersLimits) {
    const COMMTIMEOUTS timeouts = AdapterTimeouts(100000, 2147483647);
    EXPECT_EQ(timeouts.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(timeouts.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 0u);
    EXPECT_EQ(timeouts.WriteTotalTimeoutMultiplier, 100000u);
    EXPECT_EQ(timeouts.WriteTotalTimeoutConstant, 2147483647u);
}

TEST(Win32LineSettingsTest, AWaitChangesOnlyTheReadsAndAlwaysHasALimit) {
    const COMMTIMEOUTS port = AdapterTimeouts(7, 1500);
    const struct {
        DWORD waitMs;
        DWORD expectedMs;
    } cases[] = {{100, 100}, {1, 1}, {0, 1}, {86400000, 86400000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.waitMs << " ms");
        const COMMTIMEOUTS waiting = OneByteWaitTimeouts(port, c.waitMs);
        // A one-byte read ends with its byte; the total limit alone decides
        // how long it may wait.
        EXPECT_EQ(waiting.ReadIntervalTimeout, 0u);
        EXPECT_EQ(waiting.ReadTotalTimeoutMultiplier, 0u);
        EXPECT_EQ(waiting.ReadTotalTimeoutConstant, c.expectedMs);
        EXPECT_EQ(waiting.WriteTotalTimeoutMultiplier, 7u);
        EXPECT_EQ(waiting.WriteTotalTimeoutConstant, 1500u);
    }
}

}  // namespace
}  // namespace torva
