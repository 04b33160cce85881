// torvactl's download on the in-process adapter and the virtual clock: the
// utility's own download, its outcomes told in words, and where the
// adapter is left.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/FirmwareUpdate.h"
#include "support/ModelLink.h"

namespace torva::cli {
namespace {

using emulator::AdapterOptions;
using emulator::DownloadReply;
using testing::ModelLink;

// Fills size bytes with a pattern that tells one block from the next. i * 13 alone repeats every
// 256 bytes, which would make all full 512-byte blocks alike; i / 512 adds one more in each block,
// so byte 0 is 0, byte 512 is 1 and byte 1024 is 2. A block lost, doubled or swapped on the way
// therefore changes the image.
std::string Firmware(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 13 + i / 512) & 0xFF);
    return bytes;
}

// One download on its own in-process adapter. The constructor sets the port's speed and the mode
// the adapter starts in; Run then sends the image and leaves its JSON lines in shown. Tests read
// link afterwards to see what the adapter received and the mode it ended in.
struct CliDownload {
    explicit CliDownload(AdapterOptions options, int mode = LinkState::Normal) : link(options) {
        link.port.SetSpeed(230400);
        link.state.DeviceMode = mode;
    }
    // Progress and download share the link's virtual clock, so the waits cost no real time. An
    // empty stop means that nothing asks for an end.
    DownloadReport Run(const std::string& firmware, std::function<bool()> stop = {}) {
        FirmwareImage image{"fw.bin", firmware, ""};
        UpdateProgress progress(ProgressForm::JsonLines, shown, link.clock, firmware.size());
        return DownloadFirmware(link.session, image, progress, stop);
    }
    ModelLink link;
    std::ostringstream shown;
};

// The size must agree with the image later given to Run; the tests here use the same number for
// both.
AdapterOptions Expecting(std::size_t size) {
    AdapterOptions options;
    options.downloadSize = size;
    return options;
}

TEST(TorvactlFirmwareUpdate, TheAdapterTakesTheImageByteForByte) {
    const std::string firmware = Firmware(5000);
    // Starting in the update-incomplete mode shows that a good download also repairs an
    // interrupted one: the mode must be back to Normal at the end.
    CliDownload d(Expecting(firmware.size()), LinkState::UpdateIncomplete);
    const DownloadReport report = d.Run(firmware);
    EXPECT_EQ(report.outcome, DownloadOutcome::Acknowledged);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 5000 binary bytes. The size is
    // nine blocks of 512 and a short one of 392, so the tail is covered too.
    EXPECT_TRUE(d.link.adapter.DownloadedImage() == firmware);
    EXPECT_EQ(d.link.state.DeviceMode, LinkState::Normal);
    EXPECT_EQ(d.link.adapter.Value("ATI3"), "ROM Version V1.30");
}

// Every outcome but the acknowledgement: named, with the adapter's mode and
// the way on.
TEST(TorvactlFirmwareUpdate, AFailureNamesTheOutcomeAndTheModeLeft) {
    struct Case {
        const char* name;
        AdapterOptions options;
        int modeBefore;
        DownloadOutcome outcome;
        std::vector<std::string> said;
    };
    // The failures are set at successive stages: at the command, twice within the data, and at the
    // final answer. Bytes 1000 and 600 both fall in the second block (512 to 1023), so some data
    // has already gone out by then.
    AdapterOptions refused = Expecting(3000);
    refused.downloadAnswer = DownloadReply::Error;
    AdapterOptions hangsUp = Expecting(3000);
    hangsUp.hangupAfterDataBytes = 1000;
    AdapterOptions spoke = Expecting(3000);
    spoke.strayByteAfter = 600;
    AdapterOptions finalError = Expecting(3000);
    finalError.downloadFinal = DownloadReply::Error;
    // A refused command leaves the mode as it was, hence one row for each starting mode. The other
    // rows fail after data was sent and must report the update-incomplete mode, although they
    // began in Normal.
    const Case cases[] = {
        {"refused", refused, LinkState::Normal, DownloadOutcome::CommandRefused,
         {"refused the download command AT&#R4", "no firmware was sent", "keeps its old firmware"}},
        {"refused while incomplete", refused, LinkState::UpdateIncomplete, DownloadOutcome::CommandRefused,
         {"still in the update-incomplete mode"}},
        {"hangs up", hangsUp, LinkState::Normal, DownloadOutcome::BlockNotWritten,
         {"could not be sent: the device went away (hung up)", "now in the update-incomplete mode"}},
        {"spoke", spoke, LinkState::Normal, DownloadOutcome::AdapterSpoke,
         {"sent something in the middle", "now in the update-incomplete mode"}},
        {"final error", finalError, LinkState::Normal, DownloadOutcome::NotAcknowledged,
         {"did not acknowledge", "now in the update-incomplete mode"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliDownload d(c.options, c.modeBefore);
        const DownloadReport report = d.Run(Firmware(3000));
        EXPECT_EQ(report.outcome, c.outcome);
        const std::string message = DescribeFailedDownload(report);
        for (const std::string& words : c.said) EXPECT_NE(message.find(words), std::string::npos) << message;
        // The way on is the same after each failure, so it is checked for every row and not listed
        // in said.
        EXPECT_NE(message.find("torvactl update can be run again"), std::string::npos);
    }
}

// The modem lines, read as torvactl reads them elsewhere, name CTS only
// when they say it is off.
TEST(TorvactlFirmwareUpdate, AWaitingBlockNamesCtsOnlyWhenTheLinesSaySo) {
    EXPECT_EQ(WhyBlockWaits(ModemLines{false, true, true}), "CTS is off");
    // The fields stand for CTS, DSR and DCD in that order. With CTS on, the two others being off
    // must not be given as the reason; nullopt below stands for lines that could not be read.
    EXPECT_EQ(WhyBlockWaits(ModemLines{true, false, false}), "the line holds the data back");
    EXPECT_EQ(WhyBlockWaits(std::nullopt), "the line holds the data back");
}

// Ctrl-C: before a block, or during the settle wait, before any data.
TEST(TorvactlFirmwareUpdate, AStopEndsItAtABlockBoundary) {
    const std::string firmware = Firmware(3000);
    {
        CliDownload d(Expecting(firmware.size()));
        // Asked during the settle wait first, then before each block.
        const DownloadReport report =
            d.Run(firmware, [&] { return d.link.adapter.DownloadedImage().size() >= 1024; });
        EXPECT_EQ(report.outcome, DownloadOutcome::Stopped);
        // Two blocks of 512 make 1024, so the stop is seen before the third and no part of that
        // block goes out.
        EXPECT_EQ(d.link.adapter.DownloadedImage(), firmware.substr(0, 1024));
        EXPECT_TRUE(report.transferBegun);
        EXPECT_EQ(d.link.state.DeviceMode, LinkState::UpdateIncomplete);
        EXPECT_NE(DescribeFailedDownload(report).find("now in the update-incomplete mode"), std::string::npos);
    }
    {
        CliDownload d(Expecting(firmware.size()));
        // Past 5 s the download is still settling. The bound of 6 s below holds only if stop is
        // asked during the wait and not just after it. The command has gone out by then, yet with
        // no data sent the mode stays Normal.
        const DownloadReport report = d.Run(firmware, [&] { return d.link.clock.Elapsed() > 5; });
        EXPECT_EQ(report.outcome, DownloadOutcome::Stopped);
        EXPECT_TRUE(d.link.adapter.DownloadedImage().empty());
        EXPECT_FALSE(report.transferBegun);
        EXPECT_LT(d.link.clock.Elapsed(), 6);
        EXPECT_EQ(d.link.state.DeviceMode, LinkState::Normal);
    }
}

// The JSON progress a script reads: every line an object, the phases in
// order, the percentages never falling.
TEST(TorvactlFirmwareUpdate, JsonProgressFollowsThePhasesAndNeverFalls) {
    const std::string firmware = Firmware(20000);
    CliDownload d(Expecting(firmware.size()));
    ASSERT_EQ(d.Run(firmware).outcome, DownloadOutcome::Acknowledged);
    std::istringstream lines(d.shown.str());
    std::vector<std::string> phases;
    // Below any percentage, so that a first step of 0 passes.
    int last = -1;
    int steps = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto object = nlohmann::json::parse(line);
        if (object.contains("percent")) {
            EXPECT_GE(object["percent"].get<int>(), last);
            last = object["percent"];
            ++steps;
            EXPECT_EQ(object["size"], firmware.size());
        } else {
            phases.push_back(object["phase"]);
        }
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"command", "settle", "transfer", "acknowledgement"}));
    // A block is 2.56 percent of 20000 bytes, more than one whole percent, so no two blocks share
    // a number. The last has 19968 bytes before it, 99.84 percent, cut to 99.
    EXPECT_EQ(steps, 40);  // one a block: 40 blocks, each its own whole percent
    EXPECT_EQ(last, 99);   // the last block starts at byte 19969
}

}  // namespace
}  // namespace torva::cli
