// Every fault torva-emulator can inject, through the real process on a
// pseudo-terminal, with the program's core on the other side judging it.
// The program's clock is hurried, so its time-outs cost a fraction of their
// length; the emulator keeps real time. (--hangup-at and --error-on have
// their cases in EmulatorLink and Torvactl.)
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/AnswerTimeLimit.h"
#include "serial/PlatformSerialPort.h"
#include "session/Session.h"
#include "support/EmulatorProcess.h"
#include "support/HurriedClock.h"
#include "support/RecordingMessages.h"
#include "update/FirmwareDownload.h"
#include "update/UpdateFile.h"

namespace torva {
namespace {

using testing::CurrentDirectory;
using testing::EmulatorProcess;

constexpr double kHurry = 8;
// Below the 10 s byte time-out, as the program's clock runs, yet a whole
// real second: an answer decided at once stays under it on a busy machine.
constexpr double kAtOnce = CommandExchange::kByteTimeoutSeconds - 2;

// The emulator with the given flags on COM1, and the program's open port to
// it in the form the flags start it in (no handshake: its two seconds of
// silence would count every command line the fault counts).
struct Peer {
    explicit Peer(std::vector<std::string> flags) : emulator(flags), here(emulator.Directory()) {
        state.EchoOn = !Has(flags, "--echo", "off");
        state.VerboseCodes = !Has(flags, "--codes", "digits");
        state.DeviceMode = LinkState::Normal;
        serial.SetWaitHook([] {});
    }
    static bool Has(const std::vector<std::string>& flags, const char* flag, const char* value) {
        for (std::size_t i = 0; i + 1 < flags.size(); ++i)
            if (flags[i] == flag && flags[i + 1] == value) return true;
        return false;
    }
    bool Open() {
        return emulator.Started() && here.Entered() && serial.OpenPort(1) && serial.ConfigurePort() &&
               serial.SetPortSpeed(230400);
    }
    double Now() { return clock.MonotonicSeconds(); }

    // The answer to one command line as the core reads it, and how long
    // the core took to decide.
    bool Answer(const std::string& command, std::string& answer, double& took) {
        const double start = Now();
        const bool ok = serial.WriteBytewise(command + "\r") && exchange.ReadResponse(answer);
        took = Now() - start;
        return ok;
    }
    // The core reads the command's answer, exactly these bytes, to the end
    // and fails only when the adapter has been silent for the byte time-out.
    void ExpectReadUntilSilent(const std::string& command, const std::string& bytes) {
        std::string answer;
        double took = 0;
        EXPECT_FALSE(Answer(command, answer, took));
        EXPECT_EQ(answer, bytes);
        EXPECT_GE(took, CommandExchange::kByteTimeoutSeconds - 1) << command << ": known only by the time-out";
    }
    std::string Version() {
        std::string output;
        exchange.QueryCommand("ATI3", output);
        return output;
    }

    EmulatorProcess emulator;
    CurrentDirectory here;
    testing::HurriedClock clock{kHurry};
    std::unique_ptr<SerialPort> port = MakePlatformSerialPort();
    Session session{*port, clock};
    SerialLink& serial = session.Serial();
    LinkState& state = session.State();
    CommandExchange& exchange = session.Exchange();
};

struct FaultCase {
    const char* name;
    std::vector<std::string> flags;
    std::function<void(Peer&)> check;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultFlag : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultFlag, TheCoreSeesTheFault) {
    Peer peer(GetParam().flags);
    ASSERT_TRUE(peer.Open()) << peer.emulator.Problem();
    GetParam().check(peer);
}

const FaultCase kCommandFaults[] = {
    {"ErrorAt",
     {"--error-at", "2"},
     [](Peer& p) {
         EXPECT_TRUE(p.exchange.SendCommand("AT$A1=1"));
         std::string answer;
         double took = 0;
         EXPECT_FALSE(p.Answer("AT$A1=2", answer, took));
         EXPECT_EQ(answer, "AT$A1=2\r\r\nERROR\r\n");
         EXPECT_LT(took, kAtOnce) << "the error code ends the answer at once";
         EXPECT_TRUE(p.exchange.SendCommand("AT$A1=2"));
     }},
    {"SilentAt",
     {"--silent-at", "2"},
     [](Peer& p) {
         EXPECT_TRUE(p.exchange.SendCommand("AT$A1=1"));
         p.ExpectReadUntilSilent("AT$A1=2", "");
         EXPECT_TRUE(p.exchange.SendCommand("AT$S"));
     }},
    {"SilentOn",
     {"--codes", "digits", "--silent-on", "ATI4"},
     [](Peer& p) {
         std::string output = "kept";
         EXPECT_FALSE(p.exchange.QueryCommand("ATI4", output));
         EXPECT_EQ(output, "kept");
         EXPECT_FALSE(p.exchange.QueryCommand("ATI4", output)) << "every such line";
         EXPECT_NE(p.Version().find("ROM Version V1.20"), std::string::npos);
     }},
    {"EndlessAt",
     {"--endless-at", "2"},
     [](Peer& p) {
         EXPECT_TRUE(p.exchange.SendCommand("AT"));
         std::string output = "kept";
         const double start = p.Now();
         EXPECT_FALSE(p.exchange.QueryCommand("AT$N0", output));
         EXPECT_EQ(output, "kept");
         // Cut off by the answer's size, long before its time limit.
         EXPECT_LT(p.Now() - start, kAnswerTimeLimitSeconds);
     }},
    {"UnframedErrorOnDigits",
     {"--codes", "digits", "--unframed-error-on", "AT$S"},
     [](Peer& p) {
         p.ExpectReadUntilSilent("AT$S", "AT$S\r4\r");
         EXPECT_TRUE(p.exchange.SendCommand("AT$A1=1"));
     }},
    {"UnframedErrorAtWords",
     {"--echo", "off", "--unframed-error-at", "1"},
     [](Peer& p) {
         p.ExpectReadUntilSilent("AT$A1=1", "ERROR\r\n");
         EXPECT_TRUE(p.exchange.SendCommand("AT$A1=1"));
     }},
    {"InfoLineOn",
     {"--info-line-on", "AT$A1=2"},
     [](Peer& p) {
         const double start = p.Now();
         EXPECT_FALSE(p.exchange.SendCommand("AT$A1=2")) << "a success, but not a bare acknowledgement";
         EXPECT_LT(p.Now() - start, kAtOnce);
         std::string output;
         ASSERT_TRUE(p.exchange.QueryCommand("AT$A1?", output));
         EXPECT_EQ(output, "\r\nAT$A1 = 2\r\n") << "the adapter carried it out all the same";
     }},
    {"InfoLineAtDigits",
     {"--echo", "off", "--codes", "digits", "--info-line-at", "1"},
     [](Peer& p) {
         std::string answer;
         double took = 0;
         EXPECT_TRUE(p.Answer("ATC11", answer, took));
         EXPECT_EQ(answer, "\r\nATC11 = \r\n0\r");
         EXPECT_TRUE(p.exchange.SendCommand("ATC11")) << "only the first line";
     }},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, FaultFlag, ::testing::ValuesIn(kCommandFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The firmware download against the emulator's download faults: the whole
// sequence, its settling wait hurried like every other wait.
struct Download {
    explicit Download(Peer& peer, std::size_t size = kSize) : peer(peer) {
        firmware.resize(size);
        for (std::size_t i = 0; i < firmware.size(); ++i) firmware[i] = static_cast<char>((i * 31 + 7) & 0xFF);
        std::ofstream(path, std::ios::binary) << firmware;
    }
    void Run() {
        PosixUpdateFile file;
        DownloadView view;
        view.ShowPercentage = [this](const std::string&) { blockStarts.push_back(std::chrono::steady_clock::now()); };
        RunFirmwareDownload(peer.session, messages, file, path, view);
    }
    // The longest the program took over one block, in real seconds.
    double LongestBlockSeconds() const {
        double longest = 0;
        for (std::size_t i = 1; i < blockStarts.size(); ++i)
            longest = std::max(longest, std::chrono::duration<double>(blockStarts[i] - blockStarts[i - 1]).count());
        return longest;
    }

    // Bigger than a pseudo-terminal holds, so a held line stalls the writes.
    static constexpr std::size_t kSize = 200 * 1024;
    Peer& peer;
    testing::TemporaryDirectory files;
    std::string path = files.Path() + "/TORVA.BIN";
    std::string firmware;
    testing::RecordingMessages messages;
    std::vector<std::chrono::steady_clock::time_point> blockStarts;
};

const std::string kSize = std::to_string(Download::kSize);

const FaultCase kDownloadFaults[] = {
    {"DownloadAnswerError",
     {"--download-answer", "error"},
     [](Peer& p) {
         Download d(p);
         d.Run();
         EXPECT_FALSE(p.state.UpdateResult);
         EXPECT_EQ(p.state.DeviceMode, LinkState::Normal) << "the adapter was never touched";
         ASSERT_EQ(d.messages.shown.size(), 1u);
         EXPECT_EQ(d.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
         EXPECT_TRUE(d.blockStarts.empty());
     }},
    {"DownloadAnswerNone",
     {"--download-answer", "none", "--download-size", kSize},
     [](Peer& p) {
         Download d(p);
         d.Run();
         EXPECT_TRUE(p.state.UpdateResult) << "no answer at all is no refusal";
         EXPECT_EQ(p.state.DeviceMode, LinkState::Normal);
     }},
    {"DownloadFinalError",
     {"--download-size", kSize, "--download-final", "error"},
     [](Peer& p) {
         Download d(p);
         d.Run();
         EXPECT_FALSE(p.state.UpdateResult);
         EXPECT_EQ(p.state.DeviceMode, LinkState::UpdateIncomplete);
         EXPECT_TRUE(d.messages.shown.empty()) << "left to the outcome box";
         EXPECT_NE(p.Version().find("ROM Version V0.00"), std::string::npos);
     }},
    {"DownloadFinalNone",
     {"--download-size", kSize, "--download-final", "none"},
     [](Peer& p) {
         Download d(p);
         d.Run();
         EXPECT_FALSE(p.state.UpdateResult);
         EXPECT_EQ(p.state.DeviceMode, LinkState::UpdateIncomplete);
         EXPECT_NE(p.Version().find("ROM Version V1.30"), std::string::npos) << "the adapter took it all the same";
     }},
    {"DownloadSilenceAndVersion",
     {"--download-silence", "100", "--download-version", "ROM Version V1.31"},
     [](Peer& p) {
         Download d(p, 1300);
         d.Run();
         EXPECT_TRUE(p.state.UpdateResult) << "the transfer ends when the data stops";
         EXPECT_EQ(p.state.DeviceMode, LinkState::Normal);
         EXPECT_NE(p.Version().find("ROM Version V1.31"), std::string::npos);
     }},
    {"DownloadStray",
     {"--download-size", kSize, "--download-stray", "100"},
     [](Peer& p) {
         Download d(p);
         d.Run();
         EXPECT_FALSE(p.state.UpdateResult) << "a byte from the adapter in the middle means it gave up";
         EXPECT_EQ(p.state.DeviceMode, LinkState::UpdateIncomplete);
         EXPECT_TRUE(d.messages.shown.empty());
     }},
    {"DownloadHold",
     {"--download-size", kSize, "--download-hold-after", "512", "--download-hold", "1000"},
     [](Peer& p) {
         Download d(p);
         d.Run();
         EXPECT_TRUE(p.state.UpdateResult) << "a held line loses nothing";
         EXPECT_EQ(p.state.DeviceMode, LinkState::Normal);
         EXPECT_GE(d.LongestBlockSeconds(), 0.5) << "the program's writes waited for the held line";
     }},
};

INSTANTIATE_TEST_SUITE_P(Download, FaultFlag, ::testing::ValuesIn(kDownloadFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torva
