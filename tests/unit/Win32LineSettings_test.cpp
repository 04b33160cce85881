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
    const Case cases[] = {{0x00, std::nullopt, 115200}, {0xFF, std::nullopt, 115200}, {0x00, 230400, 230400},
                          {0xFF, 9600, 9600}};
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

}  // namespace
}  // namespace torva
