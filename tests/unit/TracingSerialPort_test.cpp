#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/CommandExchange.h"
#include "exchange/Handshake.h"
#include "model/AdapterModel.h"
#include "serial/SerialLink.h"
#include "serial/TracingSerialPort.h"
#include "support/LoopbackPort.h"
#include "support/VirtualClock.h"

namespace torva::testing {
namespace {

// The emulated adapter behind a traced port; the trace's clock is the
// virtual one, so every line's time is known.
struct TracedLink {
    emulator::AdapterModel adapter;
    VirtualClock clock;
    LoopbackPort port{adapter, clock};
    std::vector<std::string> lines;
    TracingSerialPort traced{port, [this](std::string_view line) { lines.emplace_back(line); },
                             [this] { return clock.Elapsed() * 1000.0; }};
    SerialLink serial{traced, clock};
    LinkState state;
    CommandExchange exchange{serial, state};
};

TEST(TracingSerialPortTest, OneLinePerCommandAndPerAnswerWithTheirTimes) {
    TracedLink link;
    ASSERT_TRUE(link.serial.OpenPort(1));
    ASSERT_TRUE(link.serial.SetPortSpeed(230400));
    ASSERT_TRUE(Handshake(link.serial, link.state));
    ASSERT_TRUE(link.exchange.SendCommand("AT$A1=1"));
    link.traced.Flush();

    // The handshake writes after its 50 ms pause and ends at the second
    // second of silence (counted from a whole-second start); the next
    // command again waits 50 ms. An answer starts when its command has
    // crossed the line: 10 bits a byte at 230400 bit/s.
    const std::vector<std::string> expected = {
        "0.000 * open COM1",     "0.000 * speed 230400",
        "50.000 > ATI3\\r",      "50.217 < ATI3\\r\\r\\nATI3 = ROM Version V1.20\\r\\n\\r\\nOK\\r\\n",
        "2050.000 > AT$A1=1\\r", "2050.347 < AT$A1=1\\r\\r\\nOK\\r\\n",
    };
    EXPECT_EQ(link.lines, expected);
}

TEST(TracingSerialPortTest, FailuresAndClosingAreNoted) {
    TracedLink link;
    ASSERT_TRUE(link.serial.OpenPort(1));
    link.port.failWriteAfterBytes = 2;
    EXPECT_FALSE(link.serial.WriteBytewise("ATZ\r"));
    link.serial.ClosePort();
    ASSERT_EQ(link.lines.size(), 4u);
    EXPECT_EQ(link.lines[1], "50.000 > ATZ");
    EXPECT_EQ(link.lines[2], "50.000 * write failed: the device went away (Input/output error)");
    EXPECT_EQ(link.lines[3], "50.000 * close");
}

TEST(TracingSerialPortTest, AHeldBackWriteIsNotedWithTheModemLines) {
    TracedLink link;
    ASSERT_TRUE(link.serial.OpenPort(1));
    ASSERT_TRUE(link.serial.SetPortTimeouts(0, 1500));
    link.port.lines = ModemLines{false, false, false};
    EXPECT_FALSE(link.serial.WriteBytewise("ATZ\r"));
    link.traced.Flush();
    ASSERT_EQ(link.lines.size(), 3u);
    EXPECT_EQ(link.lines[2],
              "1550.000 * write failed: the write timed out; CTS is off: the adapter is not ready to receive (is "
              "it switched on, and does the cable carry RTS/CTS?); DSR is off, DCD is off");
}

}  // namespace
}  // namespace torva::testing
