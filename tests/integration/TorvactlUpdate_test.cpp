// torvactl update against torva-emulator on a pseudo-terminal. Every run
// that reaches the transfer costs the 15-second settle, so the outcomes are
// left to the unit tests; these are the few paths end to end.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/Sha256.h"
#include "support/FileBytes.h"
#include "support/TorvactlOnEmulator.h"

namespace torva {
namespace {

using testing::FileBytes;
using testing::Lines;
using testing::ProcessResult;
using testing::PutFile;
using testing::TemporaryDirectory;
using testing::Torvactl;

std::string Firmware(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 512 + 7) & 0xFF);
    return bytes;
}

bool HasLine(const std::string& text, const std::string& line) {
    const auto lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// When each block's first byte was read, in seconds since the download
// command; a loaded machine may read two blocks at once.
std::vector<double> BlockArrivals(const std::string& imagePath) {
    std::istringstream times(FileBytes(imagePath + ".times"));
    std::vector<double> at;
    double seconds = 0;
    std::size_t offset = 0, length = 0;
    while (times >> seconds >> offset >> length)
        for (std::size_t start = (offset + 511) / 512 * 512; start < offset + length; start += 512) at.push_back(seconds);
    return at;
}

// The way out of exit 5: show refuses with the hint, update takes the
// adapter out of the update-incomplete mode, and show works again.
TEST(TorvactlUpdate, TakesTheAdapterOutOfTheUpdateIncompleteMode) {
    const std::string firmware = Firmware(2600);
    TemporaryDirectory files;
    const std::string image = files.Path() + "/received.img";
    Torvactl ctl({"--version", "ROM Version V0.00", "--download-size", std::to_string(firmware.size()),
                  "--download-version", "ROM Version V1.35", "--save-image", image});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    PutFile(ctl.Path("TORVA.BIN"), firmware);

    const ProcessResult refused = ctl.Run({"show"});
    EXPECT_EQ(refused.exitStatus, 5);
    EXPECT_NE(refused.err.find("torvactl update FILE"), std::string::npos) << refused.err;

    const ProcessResult update = ctl.Run({"--yes", "update", "TORVA.BIN"});
    ASSERT_EQ(update.exitStatus, 0) << update.err;
    EXPECT_EQ(FileBytes(image), firmware);
    EXPECT_TRUE(HasLine(update.out, "previous-version = ROM Version V0.00")) << update.out;
    EXPECT_TRUE(HasLine(update.out, "size = 2600")) << update.out;
    EXPECT_TRUE(HasLine(update.out, "sha256 = " + cli::Sha256Hex(firmware))) << update.out;
    EXPECT_TRUE(HasLine(update.out, "version = ROM Version V1.35")) << update.out;
    // Without a terminal: plain lines, one for each phase.
    EXPECT_NE(update.err.find("update: transfer"), std::string::npos) << update.err;

    // The settle: 15 s before the first block. The 50 ms pauses between
    // blocks are left to the unit tests: a loaded machine delays the
    // emulator's reads, which can bring two arrivals closer than the pause.
    const std::vector<double> at = BlockArrivals(image);
    ASSERT_EQ(at.size(), 6u);
    EXPECT_GE(at.front(), 14.5);

    const ProcessResult show = ctl.Run({"show", "tel1.class"});
    EXPECT_EQ(show.exitStatus, 0) << show.err;
}

// At the slowest speed, with JSON progress: every line parses, the
// percentages never fall, and the last object is the result.
TEST(TorvactlUpdate, AtTheSlowestSpeedWithJsonProgress) {
    const std::string firmware = Firmware(1300);
    TemporaryDirectory files;
    const std::string image = files.Path() + "/received.img";
    Torvactl ctl({"--speed", "9600", "--download-size", std::to_string(firmware.size()), "--save-image", image});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    PutFile(ctl.Path("fw.bin"), firmware);

    const ProcessResult update = ctl.Run({"--speed", "9600", "--json", "-y", "update", "fw.bin"});
    ASSERT_EQ(update.exitStatus, 0) << update.err;
    EXPECT_EQ(FileBytes(image), firmware);
    EXPECT_GE(BlockArrivals(image).front(), 14.5);
    const auto lines = Lines(update.out);
    ASSERT_FALSE(lines.empty());
    int last = -1;
    nlohmann::json object;
    for (const std::string& line : lines) {
        object = nlohmann::json::parse(line);
        if (object.contains("percent")) {
            EXPECT_GE(object["percent"].get<int>(), last);
            last = object["percent"];
        }
    }
    EXPECT_EQ(last, 78);
    EXPECT_EQ(object["acknowledged"], true);
    EXPECT_EQ(object["version"], "ROM Version V1.30");
    EXPECT_EQ(object["mode"], "normal");
    EXPECT_EQ(object["size"], 1300);
}

// A bad file, or no consent: exit 2 before the port is touched.
TEST(TorvactlUpdate, NothingIsSentForABadFileOrWithoutConsent) {
    Torvactl ctl;
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    PutFile(ctl.Path("empty.bin"), "");
    PutFile(ctl.Path("fw.bin"), Firmware(100));
    ASSERT_EQ(mkfifo(ctl.Path("fifo.bin").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", ctl.Path("zero.bin").c_str()), 0);
    ASSERT_EQ(mkdir(ctl.Path("folder.bin").c_str(), 0700), 0);
    PutFile(ctl.Path("huge.bin"), "x");
    ASSERT_EQ(truncate(ctl.Path("huge.bin").c_str(), 64 * 1024 * 1024 + 1), 0);
    struct Run {
        std::vector<std::string> args;
        std::string said;
    };
    std::vector<Run> runs = {
        {{"-y", "update", "empty.bin"}, "empty.bin: the file is empty"},
        {{"-y", "update", "fifo.bin"}, "fifo.bin: a FIFO"},
        {{"-y", "update", "zero.bin"}, "zero.bin: a device"},
        {{"-y", "update", "folder.bin"}, "folder.bin: a folder"},
        {{"-y", "update", "missing.bin"}, "missing.bin: no such file"},
        {{"-y", "update", "huge.bin"}, "huge.bin: 67108865 bytes"},
        // No terminal to ask on, and no --yes.
        {{"update", "fw.bin"}, "needs confirmation"},
    };
    if (geteuid() != 0) {  // root may read anything
        PutFile(ctl.Path("locked.bin"), Firmware(100));
        ASSERT_EQ(chmod(ctl.Path("locked.bin").c_str(), 0), 0);
        runs.push_back({{"-y", "update", "locked.bin"}, "locked.bin: cannot be opened"});
    }
    for (const Run& run : runs) {
        const ProcessResult result = ctl.Run(run.args);
        EXPECT_EQ(result.exitStatus, 2) << run.args.back() << ": " << result.err;
        EXPECT_NE(result.err.find(run.said), std::string::npos) << result.err;
    }
    EXPECT_EQ(ctl.BytesHeard(), "");
}

// The adapter refuses the download command, or hangs up in the middle of
// the transfer: the outcome named, exit 1, no hang.
TEST(TorvactlUpdate, ARefusalOrAHangUpIsNamed) {
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{"--download-answer", "error"},
         {"refused the download command AT&#R4", "keeps its old firmware", "torvactl update can be run again"}},
        {{"--download-size", "3000", "--download-hangup-after", "1000"},
         {"the device went away", "now in the update-incomplete mode", "torvactl update can be run again"}},
    };
    for (const Case& c : cases) {
        Torvactl ctl(c.flags);
        ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
        PutFile(ctl.Path("fw.bin"), Firmware(3000));
        const ProcessResult result = ctl.Run({"-y", "update", "fw.bin"});
        EXPECT_EQ(result.exitStatus, 1) << result.err;
        for (const std::string& words : c.said) EXPECT_NE(result.err.find(words), std::string::npos) << result.err;
    }
}

// Ctrl-C while a block waits for a held line: the write is broken off, the
// adapter is said to be in the update-incomplete mode, exit 130.
TEST(TorvactlUpdate, CtrlCBreaksAWriteThatWaitsForTheLine) {
    Torvactl ctl({"--download-size", "200000", "--download-hold-after", "1024", "--download-hold", "60000"});
    ASSERT_TRUE(ctl.Started()) << ctl.emulator.Problem();
    PutFile(ctl.Path("fw.bin"), Firmware(200000));
    const ProcessResult result = testing::RunProcess(
        {TORVACTL_PATH, "-y", "update", "fw.bin"}, ctl.emulator.Directory(), 60.0,
        [](const std::string& errorSoFar) { return errorSoFar.find("update: waiting: ") != std::string::npos; });
    EXPECT_EQ(result.exitStatus, 130) << result.err;
    for (const char* words : {"stopped by Ctrl-C", "now in the update-incomplete mode", "can be run again"})
        EXPECT_NE(result.err.find(words), std::string::npos) << result.err;
}

}  // namespace
}  // namespace torva
