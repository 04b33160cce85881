#include <gtest/gtest.h>

#include "serial/ElapsedTime.h"
#include "support/VirtualClock.h"

namespace torva::testing {
namespace {

// The start is always whole seconds; a read's time-out measures the reading
// as it is against it, the wait timer rounds the reading too. The clock's
// origin is arbitrary, so readings beyond a day's worth of seconds are
// ordinary and nothing wraps there.
TEST(ElapsedTime, MeasuresBothWaysFromAWholeSecondStart) {
    struct Case {
        const char* what;
        double start, now;
        double seconds;
        long wholeSeconds;
    };
    const Case cases[] = {
        {"plain", 3600.2, 3610.4, 10.4, 10},
        {"start rounds down, a half to even", 10.5, 12.5, 2.5, 2},
        {"start rounds up, a half to even", 11.5, 12.4, 0.4, 0},
        {"rounded start still ahead of the clock", 11.5, 11.7, -0.3, 0},
        {"reading rounds up to the next second", 100.0, 101.6, 1.6, 2},
        {"on past a day's worth of seconds", 86398.0, 86403.0, 5.0, 5},
        {"ten seconds on past a day's worth", 86399.0, 86409.0, 10.0, 10},
        {"just past a day's worth, not yet a whole second on", 86399.4, 86400.3, 1.3, 1},
        {"start rounds up to a day's worth itself", 86399.6, 86400.4, 0.4, 0},
        {"reading rounds up to a day's worth", 86399.4, 86399.8, 0.8, 1},
        {"a clock that has run for years, its half start to even", 2.0e8 + 0.5, 2.0e8 + 30.25, 30.25, 30},
    };
    for (const Case& c : cases) {
        VirtualClock clock(c.start);
        const ElapsedTime since(clock);
        clock.Set(c.now);
        EXPECT_NEAR(since.Seconds(), c.seconds, 1e-9) << c.what;
        EXPECT_EQ(since.WholeSeconds(), c.wholeSeconds) << c.what;
        EXPECT_EQ(ElapsedTime(clock, since.StartSecond()).WholeSeconds(), c.wholeSeconds)
            << c.what << ": going on from a stored start";
    }
}

}  // namespace
}  // namespace torva::testing
