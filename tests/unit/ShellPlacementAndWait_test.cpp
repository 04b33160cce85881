/*
 * Checks window centring and the whole-second wait counter through tables of inputs and expected
 * results.
 */
#include <gtest/gtest.h>

#include "shell/WaitTimer.h"
#include "shell/WindowPlacement.h"
#include "support/VirtualClock.h"

namespace torva::testing {
namespace {

TEST(CentredOnDesktop, RoundsHalfToEvenAndKeepsTheWindowOnTheDesktop) {
    struct Case {
        const char* what;
        PixelRect desktop;
        int width, height;
        PixelPoint expected;
    };
    // Each coordinate is half the free space less one, rounded half to even: for a width of 563,
    // 77 / 2 - 1 = 37.5 gives 38. The result is then held on the desktop, so at the exact size -1
    // becomes 0. When the window is too big, the right edge wins across (640 - 700 = -60) and the
    // top edge wins down.
    const Case cases[] = {
        {"even sizes", {0, 0, 640, 480}, 562, 352, {38, 63}},
        {"37.5 rounds up to even 38", {0, 0, 640, 480}, 563, 352, {38, 63}},
        {"36.5 rounds down to even 36", {0, 0, 640, 480}, 565, 353, {36, 62}},
        {"wider than the desktop: flush right", {0, 0, 640, 480}, 700, 100, {-60, 189}},
        {"taller than the desktop: flush top", {0, 0, 640, 480}, 100, 600, {269, 0}},
        {"exactly the desktop's size", {0, 0, 640, 480}, 640, 480, {0, 0}},
        {"desktop not at the origin", {100, 50, 640, 480}, 562, 352, {138, 113}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredOnDesktop(c.desktop, c.width, c.height), c.expected) << c.what;
    }
}

TEST(WaitTimer, CountsWholeSecondsFromARoundedStart) {
    struct Case {
        const char* what;
        double start, now;
        int elapsed;
    };
    // The count runs on past 86400 without wrapping: 86403 - 86398 = 5. A start of 86399.6 counts
    // as 86400, so 86400.4 still gives 0.
    const Case cases[] = {
        {"on past a day's worth of seconds", 86398.0, 86403.0, 5},
        {"plain", 3600.2, 3610.4, 10},
        {"halves round to even", 10.5, 12.5, 2},
        {"start rounds up to a day's worth", 86399.6, 86400.4, 0},
        {"no time at all", 500.0, 500.0, 0},
    };
    for (const Case& c : cases) {
        VirtualClock clock(c.start);
        LinkState link;
        StartWait(link, clock);
        clock.Set(c.now);
        EXPECT_EQ(WaitElapsed(link, clock), c.elapsed) << c.what;
    }
}

}  // namespace
}  // namespace torva::testing
