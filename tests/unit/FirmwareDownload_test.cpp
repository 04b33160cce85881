#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/ModelLink.h"
#include "support/ScriptedLink.h"
#include "support/RecordingMessages.h"
#include "exchange/AnswerTimeLimit.h"
#include "update/FirmwareDownload.h"

namespace torva::testing {
namespace {

using emulator::AdapterOptions;
using emulator::DownloadReply;

// A file held in memory, which can vanish, refuse to open or end early.
class MemoryUpdateFile final : public UpdateFile {
public:
    explicit MemoryUpdateFile(std::string content) : content_(std::move(content)) {}

    std::optional<std::uint64_t> Size(const std::string&) override {
        if (vanished) return std::nullopt;
        return content_.size() + extraSizeBytes;
    }
    bool Open(const std::string&) override { return open_ = !refuseOpen; }
    bool ReadWhole(std::uint64_t size, std::string& image) override {
        if (!open_ || size > content_.size()) return false;
        image = content_.substr(0, size);
        return true;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

    bool vanished = false;
    bool refuseOpen = false;
    std::size_t extraSizeBytes = 0;  // the size reported beyond what the file holds

private:
    std::string content_;
    bool open_ = false;
};

std::string Firmware(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

AdapterOptions Expecting(std::size_t size) {
    AdapterOptions options;
    options.downloadSize = size;
    return options;
}

// The download against the adapter model at 230400 bit/s, recording what the
// progress window would show.
struct Download {
    explicit Download(AdapterOptions options, std::string content) : link(options), file(std::move(content)) {
        link.port.SetSpeed(230400);
        link.serial.SetPortTimeouts(0, 10000);
        view.ShowPhase = [this](const std::string& text) { phases.push_back(text); };
        view.ShowProgress = [this](bool shown) { progressShown = shown; };
        view.ShowPercentage = [this](const std::string& text) { percentages.push_back(text); };
    }

    void Run() { outcome = RunFirmwareDownload(link.session, messages, file, "/firmware/TORVA.BIN", view); }

    // The writes after the byte-by-byte download command.
    std::vector<std::string> Blocks() const {
        const auto& calls = link.port.writeCalls;
        return {calls.begin() + std::min<std::size_t>(calls.size(), 7), calls.end()};
    }
    std::string Sent() const {
        std::string sent;
        for (const std::string& call : link.port.writeCalls) sent += call;
        return sent;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.shown) texts.push_back(box.text);
        return texts;
    }

    ModelLink link;
    MemoryUpdateFile file;
    RecordingMessages messages;
    DownloadView view;
    std::vector<std::string> phases;
    std::vector<std::string> percentages;
    bool progressShown = false;
    std::optional<DownloadOutcome> outcome;
};

TEST(FirmwareDownload, BlocksOf512WithThePercentageBeforeEach) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> blocks;
        std::vector<std::string> percentages;
    };
    const Case cases[] = {
        {1000, {512, 488}, {" 0", " 51"}},
        {1, {1}, {" 100"}},
        {513, {512, 1}, {" 0", " 100"}},  // q counts from 1: the last block starts at the last byte
        {1024, {512, 512}, {" 0", " 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string firmware = Firmware(c.size);
        Download d(Expecting(c.size), firmware);
        d.Run();
        std::vector<std::size_t> sizes;
        for (const auto& block : d.Blocks()) sizes.push_back(block.size());
        EXPECT_EQ(sizes, c.blocks);
        EXPECT_EQ(d.percentages, c.percentages);
        EXPECT_EQ(d.link.adapter.DownloadedImage(), firmware);
        EXPECT_EQ(d.outcome, DownloadOutcome::Acknowledged);
        EXPECT_TRUE(d.link.state.UpdateResult);
        EXPECT_EQ(d.link.state.DeviceMode, LinkState::Normal);
        EXPECT_TRUE(d.messages.shown.empty());
    }
}

TEST(FirmwareDownload, WireSequenceAndTiming) {
    const std::string firmware = Firmware(3000);
    Download d(Expecting(firmware.size()), firmware);
    d.Run();
    ASSERT_TRUE(d.link.state.UpdateResult);

    EXPECT_EQ(d.Sent(), "AT&#R4\r" + firmware);
    ASSERT_GE(d.link.port.writeCalls.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(d.link.port.writeCalls[i].size(), 1u);  // the command byte by byte
    EXPECT_EQ(d.link.port.writeMultiplierMs, 100000);
    EXPECT_EQ(d.link.port.writeConstantMs, 2147483647);
    EXPECT_EQ(d.phases, (std::vector<std::string>{"ファイル読み込み中．．．", "バージョンアップ実行中．．．"}));
    EXPECT_TRUE(d.progressShown);

    // Counted from the adapter's answer: a second of silence ends it, then
    // the settle wait of 15 whole seconds (rounded at both ends).
    const auto chunks = d.link.adapter.DownloadedChunks();
    ASSERT_EQ(chunks.size(), 6u);
    EXPECT_GE(chunks[0].at, 15.0);
    EXPECT_LE(chunks[0].at, 17.6);
    // A block arrives a 50 ms pause and its own line time at 230400 bit/s
    // after the one before: a write returns only once its bytes have left.
    for (std::size_t i = 1; i < chunks.size(); ++i)
        EXPECT_NEAR(chunks[i].at - chunks[i - 1].at, 0.050 + chunks[i].length * 10.0 / 230400, 1e-6);
}

TEST(FirmwareDownload, AnswerToTheDownloadCommand) {
    struct Case {
        DownloadReply answer;
        bool sent;
        std::vector<std::string> texts;
        DownloadOutcome outcome;
    };
    const Case cases[] = {
        {DownloadReply::Ok, true, {}, DownloadOutcome::Acknowledged},
        // No answer at all: one second of silence, and the download goes on.
        {DownloadReply::Silent, true, {}, DownloadOutcome::Acknowledged},
        {DownloadReply::Error, false, {"ATｺﾏﾝﾄﾞｴﾗｰ"}, DownloadOutcome::CommandRefused},
    };
    for (const Case& c : cases) {
        AdapterOptions options = Expecting(600);
        options.downloadAnswer = c.answer;
        Download d(options, Firmware(600));
        d.Run();
        EXPECT_EQ(d.Blocks().size(), c.sent ? 2u : 0u);
        EXPECT_EQ(d.link.state.UpdateResult != 0, c.sent);
        EXPECT_EQ(d.Texts(), c.texts);
        EXPECT_EQ(d.outcome, c.outcome);
        // "ERROR" stops before the settle wait.
        EXPECT_EQ(d.link.clock.Elapsed() > 15, c.sent);
    }
}

TEST(FirmwareDownload, ErrorAnywhereInTheAnswerRefuses) {
    ScriptedLink link;
    link.port.ScheduleInput(0.2, "AT&#R4\r\r\nERROR\r\n");
    MemoryUpdateFile file(Firmware(100));
    RecordingMessages messages;
    EXPECT_EQ(RunFirmwareDownload(link.session, messages, file, "x", {}), DownloadOutcome::CommandRefused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    EXPECT_EQ(link.port.writeCalls.size(), 7u);
    EXPECT_FALSE(link.state.UpdateResult);
}

TEST(FirmwareDownload, AnAnswerThatNeverFallsSilentIsGivenUp) {
    AdapterOptions options;
    options.endlessAt = 1;
    Download d(options, Firmware(100));
    d.Run();
    EXPECT_TRUE(d.Blocks().empty());
    EXPECT_EQ(d.outcome, DownloadOutcome::AnswerEndless);
    EXPECT_FALSE(d.link.state.UpdateResult);
    EXPECT_TRUE(d.messages.shown.empty());
}

// Bytes that keep trickling, never a second apart: the collection is cut off
// at its overall bound instead of waiting for a silence that never comes.
TEST(FirmwareDownload, AnAnswerThatTricklesOnIsCutOffInTime) {
    ScriptedLink link;
    for (int i = 1; i <= 400; ++i) link.port.ScheduleInput(i * 0.5, "x");
    MemoryUpdateFile file(Firmware(100));
    RecordingMessages messages;
    EXPECT_EQ(RunFirmwareDownload(link.session, messages, file, "x", {}), DownloadOutcome::AnswerEndless);
    EXPECT_FALSE(link.state.UpdateResult);
    EXPECT_EQ(link.port.writeCalls.size(), 7u);
    EXPECT_NEAR(link.clock.Elapsed(), kAnswerTimeLimitSeconds, 1.0);
}

TEST(FirmwareDownload, EmptyFileSendsNoBlockAndAwaitsTheFinalCode) {
    Download d(Expecting(0), "");
    d.Run();
    EXPECT_TRUE(d.Blocks().empty());
    EXPECT_TRUE(d.percentages.empty());
    // The model expects data that never comes, so the final code does not
    // come either: the ten seconds of the final read run out.
    EXPECT_GE(d.link.clock.Elapsed(), 15 + 9.5);
    EXPECT_EQ(d.outcome, DownloadOutcome::NotAcknowledged);
    EXPECT_FALSE(d.link.state.UpdateResult);
    EXPECT_EQ(d.link.state.DeviceMode, LinkState::UpdateIncomplete);
}

TEST(FirmwareDownload, AStrayByteAbortsBeforeTheNextBlock) {
    AdapterOptions options = Expecting(2000);
    options.strayByteAfter = 600;  // arrives while the second block goes out
    Download d(options, Firmware(2000));
    d.Run();
    EXPECT_EQ(d.Blocks().size(), 2u);
    // The check for waiting bytes comes before the percentage.
    EXPECT_EQ(d.percentages, (std::vector<std::string>{" 0", " 25"}));
    EXPECT_EQ(d.outcome, DownloadOutcome::AdapterSpoke);
    EXPECT_FALSE(d.link.state.UpdateResult);
    EXPECT_EQ(d.link.state.DeviceMode, LinkState::UpdateIncomplete);
    EXPECT_TRUE(d.messages.shown.empty());
}

// The purge just before the first block drops what came in during the
// settle wait, so only a byte sent during the transfer stops it.
TEST(FirmwareDownload, AByteDuringTheSettleWaitIsPurgedBeforeTheFirstBlock) {
    const std::string firmware = Firmware(2000);
    Download d(Expecting(firmware.size()), firmware);
    d.link.port.ScheduleInput(8, "\x11");
    d.Run();
    EXPECT_EQ(d.outcome, DownloadOutcome::Acknowledged);
    EXPECT_TRUE(d.link.state.UpdateResult);
    EXPECT_EQ(d.Blocks().size(), 4u);
    EXPECT_TRUE(d.link.adapter.DownloadedImage() == firmware);
}

TEST(FirmwareDownload, FinalCodeDecidesTheOutcome) {
    struct Case {
        DownloadReply final;
        bool result;
        DownloadOutcome outcome;
    };
    for (const Case c : {Case{DownloadReply::Ok, true, DownloadOutcome::Acknowledged},
                         Case{DownloadReply::Error, false, DownloadOutcome::NotAcknowledged},
                         Case{DownloadReply::Silent, false, DownloadOutcome::NotAcknowledged}}) {
        AdapterOptions options = Expecting(700);
        options.downloadFinal = c.final;
        Download d(options, Firmware(700));
        d.Run();
        EXPECT_EQ(d.Blocks().size(), 2u);
        EXPECT_EQ(d.link.state.UpdateResult != 0, c.result);
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.link.state.DeviceMode, c.result ? LinkState::Normal : LinkState::UpdateIncomplete);
        EXPECT_TRUE(d.messages.shown.empty());
    }
}

TEST(FirmwareDownload, AFailedBlockWriteFailsWithoutAMessage) {
    Download d(Expecting(2000), Firmware(2000));
    d.link.port.failWriteAfterBytes = 7 + 512;
    d.Run();
    EXPECT_EQ(d.Blocks().size(), 1u);
    EXPECT_EQ(d.outcome, DownloadOutcome::BlockNotWritten);
    EXPECT_FALSE(d.link.state.UpdateResult);
    EXPECT_TRUE(d.messages.shown.empty());
}

TEST(FirmwareDownload, AFailedCommandWriteShowsTheCommandError) {
    Download d(Expecting(100), Firmware(100));
    d.link.port.failWriteAfterBytes = 3;
    d.Run();
    EXPECT_EQ(d.Texts(), (std::vector<std::string>{"ATｺﾏﾝﾄﾞｴﾗｰ"}));
    EXPECT_EQ(d.outcome, DownloadOutcome::CommandNotWritten);
    EXPECT_FALSE(d.link.state.UpdateResult);
}

// A file that cannot be read after the command has gone: the command is still
// answered and the settle wait made, then nothing is sent.
TEST(FirmwareDownload, UnreadableFileSendsTheCommandButNoData) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused at open" : "ends before its size");
        Download d(Expecting(100), Firmware(100));
        d.link.state.DeviceMode = LinkState::Normal;
        if (refused) d.file.refuseOpen = true;
        else d.file.extraSizeBytes = 10;
        d.Run();
        EXPECT_EQ(d.Sent(), "AT&#R4\r");
        EXPECT_EQ(d.Texts(), (std::vector<std::string>{"ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"}));
        EXPECT_GE(d.link.clock.Elapsed(), 15.0);
        EXPECT_EQ(d.outcome, DownloadOutcome::FileRefused);
        EXPECT_FALSE(d.link.state.UpdateResult);
        EXPECT_FALSE(d.file.IsOpen());
        // Nothing was sent, so the adapter is as it was.
        EXPECT_EQ(d.link.state.DeviceMode, LinkState::Normal);
    }
}

TEST(FirmwareDownload, AVanishedFileStopsBeforeAnythingIsSent) {
    Download d(Expecting(100), Firmware(100));
    d.file.vanished = true;
    d.Run();
    EXPECT_TRUE(d.link.port.writeCalls.empty());
    EXPECT_EQ(d.Texts(), (std::vector<std::string>{"ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"}));
    EXPECT_EQ(d.outcome, DownloadOutcome::FileGone);
    EXPECT_FALSE(d.link.state.UpdateResult);
}

TEST(FirmwareDownload, TheSettleWaitRunsItsFullTimeFromAnyStart) {
    Download d(Expecting(10), Firmware(10));
    d.link.clock.Set(86400 - 5);
    d.Run();
    EXPECT_TRUE(d.link.state.UpdateResult);
    const auto chunks = d.link.adapter.DownloadedChunks();
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_GE(chunks[0].at, 15.0);
    EXPECT_LE(chunks[0].at, 17.6);
}

TEST(FirmwareDownload, ClosingWithoutTheAcknowledgementIsAFailure) {
    LinkState link;
    MemoryUpdateFile file("x");
    for (const int mode : {LinkState::NoAdapter, LinkState::Normal, LinkState::UpdateIncomplete}) {
        link.DeviceMode = mode;
        link.UpdateResult = true;
        file.Open("x");
        CloseFirmwareDownload(link, file);
        EXPECT_EQ(link.UpdateResult != 0, mode == LinkState::Normal);
        EXPECT_FALSE(file.IsOpen());
    }
}

}  // namespace
}  // namespace torva::testing
