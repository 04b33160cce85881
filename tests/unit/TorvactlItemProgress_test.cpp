#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "cli/ItemProgress.h"
#include "support/VirtualClock.h"

namespace torva::cli {
namespace {

using testing::VirtualClock;

// Items that take stepSeconds each, counted as they end.
std::string Shown(bool terminal, std::size_t items, double stepSeconds) {
    VirtualClock clock;
    std::ostringstream out;
    {
        ItemProgress progress("reading the settings", out, terminal, clock);
        for (std::size_t done = 1; done <= items; ++done) {
            clock.Advance(stepSeconds);
            progress.Done(done, items);
        }
    }
    return out.str();
}

// Long work on a terminal: the count, rewritten in place, and the line
// blanked at the end so the command's output starts clean.
TEST(TorvactlItemProgress, LongWorkOnATerminalShowsTheCountAndClearsIt) {
    const std::string shown = Shown(true, 86, 0.06);
    EXPECT_NE(shown.find("\rreading the settings: 86 of 86"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("of 86\n"), std::string::npos);
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 1), "\r");
    // 5 s of work, of which the first 2 s stay quiet: a few drawings a second.
    const auto drawings = std::count(shown.begin(), shown.end(), '\r');
    EXPECT_GE(drawings, 6);
    EXPECT_LE(drawings, 3 * 4 + 3);
}

TEST(TorvactlItemProgress, ShortWorkOrNoTerminalShowsNothing) {
    EXPECT_EQ(Shown(true, 20, 0.05), "");
    EXPECT_EQ(Shown(false, 86, 0.06), "");
}

}  // namespace
}  // namespace torva::cli
