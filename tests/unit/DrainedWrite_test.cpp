#include <gtest/gtest.h>

#include <string>

#include "support/ModelLink.h"

namespace torva::testing {
namespace {

// On the in-process port a write lasts until its bytes have left at the line
// speed, as a serial write does; the real port cannot show this on a
// pseudo-terminal.
class DrainedWriteTest : public ::testing::Test, protected ModelLink {
protected:
    void SetUp() override {
        port.SetSpeed(9600);
        serial.SetPortTimeouts(0, 1500);
    }
};

TEST_F(DrainedWriteTest, AWriteReturnsWhenItsBytesHaveLeft) {
    const double before = clock.Elapsed();
    ASSERT_TRUE(serial.WriteText(std::string(512, 'x')));
    // The 50 ms pause, then 512 bytes of ten bits at 9600 bit/s.
    EXPECT_NEAR(clock.Elapsed() - before, 0.050 + 512 * 10.0 / 9600, 1e-9);
}

TEST_F(DrainedWriteTest, ALineHeldPastTheTimeOutFailsAndDropsTheOutput) {
    port.holdLineSeconds = 2.0;
    const double before = clock.Elapsed();
    EXPECT_FALSE(serial.WriteText("AT$S\r"));
    EXPECT_NEAR(clock.Elapsed() - before, 0.050 + 1.5, 1e-9);
    // Nothing of it reached the adapter, and the next write is not behind it.
    EXPECT_TRUE(adapter.CommandLog().empty());
    ASSERT_TRUE(serial.WriteText("AT\r"));
    EXPECT_EQ(adapter.CommandLog(), std::vector<std::string>{"AT"});
}

TEST_F(DrainedWriteTest, AWriteAsLongAsTheTimeOutAllowsSucceeds) {
    port.holdLineSeconds = 1.0;
    serial.SetPortTimeouts(2, 1000);  // 1010 ms for 1 s held and 5.2 ms on the line
    EXPECT_TRUE(serial.WriteText("AT$S\r"));
    serial.SetPortTimeouts(0, 1000);
    port.holdLineSeconds = 1.0;
    EXPECT_FALSE(serial.WriteText("AT$S\r"));
}

}  // namespace
}  // namespace torva::testing
