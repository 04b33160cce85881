#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/UpdateProgress.h"
#include "support/VirtualClock.h"

namespace torva::cli {
namespace {

using testing::VirtualClock;

// A transfer of size bytes in blocks as the download sends them, each
// taking blockSeconds; a hold on the line before block heldBlock.
std::string Shown(ProgressForm form, std::uint64_t size, double blockSeconds, std::uint64_t heldBlock = ~0ull) {
    VirtualClock clock;
    std::ostringstream out;
    UpdateProgress progress(form, out, clock, size);
    progress.Phase(DownloadPhase::Command);
    progress.Phase(DownloadPhase::Settle);
    progress.Phase(DownloadPhase::Transfer);
    for (std::uint64_t sent = 0, block = 0; sent < size; sent += download::kBlockBytes, ++block) {
        progress.BlockStarting(sent, DownloadPercent(sent + 1, size));
        if (block == heldBlock) {
            for (int i = 0; i < 20; ++i) {
                clock.Advance(0.2);
                progress.Waiting("CTS is off");
            }
        }
        clock.Advance(blockSeconds);
        progress.BlockSent(std::min<std::uint64_t>(sent + download::kBlockBytes, size));
    }
    progress.Phase(DownloadPhase::Acknowledgement);
    progress.Finish();
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TorvactlUpdateProgress, PlainLinesForEachPhaseAndEveryTenPercent) {
    const auto lines = Lines(Shown(ProgressForm::PlainLines, 51200, 0.05));
    std::vector<std::string> percents;
    for (const std::string& line : lines)
        if (line.find(" % (") != std::string::npos) percents.push_back(line.substr(8, line.find(' ', 8) - 8));
    EXPECT_EQ(percents, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90"}));
    EXPECT_EQ(lines.size(), 4 + percents.size());
    EXPECT_EQ(lines.front(), "update: sending the download command");
}

// One line, rewritten in place no more than a few times a second, with the
// speed and the time left; a held line shows why until the block goes.
TEST(TorvactlUpdateProgress, ATerminalLineRewrittenAFewTimesASecond) {
    const std::string shown = Shown(ProgressForm::TerminalLine, 512 * 200, 0.05, 100);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1);
    // 200 blocks in 10 s plus a 4 s hold: at most four drawings a second,
    // and one for each phase and for the start and end of the hold.
    const auto drawings = std::count(shown.begin(), shown.end(), '\r');
    EXPECT_LE(drawings, 14 * 4 + 4 + 2 + 1);
    EXPECT_GE(drawings, 20);
    EXPECT_NE(shown.find("waiting: CTS is off"), std::string::npos);
    EXPECT_NE(shown.find("KiB/s"), std::string::npos);
    EXPECT_NE(shown.find(" left"), std::string::npos);
    const std::string last = shown.substr(shown.rfind('\r') + 1);
    EXPECT_EQ(last.find("waiting:"), std::string::npos) << last;
    EXPECT_NE(last.find("102400 of 102400 bytes"), std::string::npos) << last;
}

}  // namespace
}  // namespace torva::cli
