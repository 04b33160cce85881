/*
 * Drives the start-up from the port file to the settings read and checks its outcome, the
 * messages, the order of the window calls and the port file left behind. The fixture wires a
 * Session over a loopback port to an emulated adapter, or to a line where nothing answers, and
 * passes hooks that log into its members. A test first wires the line, then sets faults on the
 * port and queues port choices, and only then calls Run. A failed try leads to the port selection,
 * which either names a port for another try or ends the start-up. Time runs on a virtual clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "model/AdapterModel.h"
#include "session/Session.h"
#include "shell/StartUp.h"
#include "support/FileBytes.h"
#include "support/TemporaryDirectory.h"
#include "support/LoopbackPort.h"
#include "support/RecordingMessages.h"
#include "support/VirtualClock.h"

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

// Names port 1, the port tried when there is no port file.
const std::string kPortOpenError1 = "COMﾎﾟｰﾄ 1 がｵｰﾌﾟﾝできません。";
const std::string kUpdateIncomplete =
    "ＴＯＲＶＡがバージョンアップ未完状態のため、\rバージョンアップ以外の機能を実行することができません。";

// The start-up against the emulated adapter in process, with hooks that
// record what the windows were asked to do.
class StartUpTest : public ::testing::Test {
protected:
    // Builds from the adapter outwards, since the port refers to the adapter and the session to
    // the port. Every call makes a new port and session, so faults such as refusedSpeeds have to
    // be set after it, and the link state starts afresh.
    void Use(emulator::AdapterOptions options) {
        adapter = std::make_unique<emulator::AdapterModel>(std::move(options));
        port = std::make_unique<LoopbackPort>(*adapter, clock);
        Wire();
    }
    // The port still opens but has no adapter behind it. The adapter pointer is null from here on,
    // so a test on this line must not read a command log.
    void UseSilentLine() {
        adapter.reset();
        port = std::make_unique<LoopbackPort>(clock);
        Wire();
    }
    void Wire() { session = std::make_unique<Session>(*port, clock); }
    LinkState& State() { return session->State(); }

    // Each call runs a new StartUp on the current session. The logs below are not cleared here, so
    // a test that calls this in a loop clears those it checks.
    StartUpOutcome Run() {
        StartUpHooks hooks;
        hooks.ShowSplash = [this] { calls.push_back("show splash"); };
        hooks.CloseSplash = [this] { calls.push_back("close splash"); };
        // The start-up calls this once per handshake, which makes the count of rounds the count of
        // handshakes and lets the speed be sampled at each.
        hooks.ProcessEvents = [this] {
            ++eventRounds;
            handshakeSpeeds.push_back(port->speed);
        };
        // Returns the port to try next, or 0 to cancel. With choices {-1} and failed port 2, the
        // first call returns 2 and the second, finding the list empty, returns 0.
        hooks.ChoosePort = [this](int failedPort) {
            calls.push_back("choose port");
            preselected.push_back(failedPort);
            // An empty list means cancel, so a start-up that keeps failing comes to an end instead
            // of asking forever.
            if (choices.empty()) return 0;
            const int choice = choices.front();
            choices.erase(choices.begin());
            return choice >= 0 ? choice : failedPort;  // -1: the close box
        };
        hooks.EnterUpdateIncompleteMode = [this] { calls.push_back("update incomplete mode"); };
        StartUp startUp(*session, settings, messages, std::move(hooks), folder.Path());
        return startUp.Run();
    }

    // Lies in the same folder that Run hands to StartUp, so bytes put here are what the start-up
    // reads.
    fs::path PortFile() const { return fs::path(folder.Path()) / "COMPORT.DAT"; }
    std::string PortFileBytes() const { return FileBytes(PortFile()); }
    void PutPortFile(const std::string& bytes) const { PutFile(PortFile(), bytes); }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const MessageBox& box : messages.shown) texts.push_back(box.text);
        return texts;
    }

    // Members are destroyed in reverse order: the session goes before the port it uses, and the
    // port before the adapter and the clock.
    TemporaryDirectory folder;
    VirtualClock clock;
    std::unique_ptr<emulator::AdapterModel> adapter;
    std::unique_ptr<LoopbackPort> port;
    std::unique_ptr<Session> session;
    DeviceSettings settings;
    RecordingMessages messages;

    std::vector<std::string> calls;
    int eventRounds = 0;
    std::vector<int> handshakeSpeeds;  // the line's speed at each handshake
    std::vector<int> choices;          // ports the user picks, in turn; -1 closes the window
    std::vector<int> preselected;
};

TEST_F(StartUpTest, NoPortFileFindsTheAdapterAt115200ReadsTheSettingsAndWritesPortOne) {
    emulator::AdapterOptions options;
    options.answerSpeed = 115200;
    Use(options);

    EXPECT_EQ(Run(), StartUpOutcome::Ready);
    EXPECT_EQ(port->openedPorts, std::vector<int>{1});
    EXPECT_EQ(port->speed, 115200);
    EXPECT_EQ(eventRounds, 4);  // three failures at 230400, one success
    EXPECT_EQ(PortFileBytes(), "1\r\n");
    EXPECT_EQ(State().DeviceMode, LinkState::Normal);
    // The longer write time-out set for the settings read; it is still in force when the start-up
    // ends.
    EXPECT_EQ(port->writeConstantMs, 10000);
    EXPECT_EQ(settings.InfoText[3], "ROM Version V1.20");
    EXPECT_FLOAT_EQ(settings.RomVersion, 1.2f);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(port->IsOpen());
    EXPECT_EQ(calls, (std::vector<std::string>{"show splash", "show splash", "close splash"}));
}

TEST_F(StartUpTest, PortFromTheFileIsTriedFirstAndPreselectedAfterItFails) {
    Use({});
    PutPortFile("3\r\n");
    // Port 3 from the file is absent, so the first try fails and the user's choice of 5 is the one
    // that opens.
    port->presentPorts = {5};
    choices = {5};

    EXPECT_EQ(Run(), StartUpOutcome::Ready);
    // The list holds tries and not successes: port 3 is in it although it could not be opened.
    EXPECT_EQ(port->openedPorts, (std::vector<int>{3, 5}));
    EXPECT_EQ(preselected, std::vector<int>{3});
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"COMﾎﾟｰﾄ 3 がｵｰﾌﾟﾝできません。"});
    EXPECT_EQ(messages.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
    EXPECT_EQ(PortFileBytes(), "5\r\n");
}

TEST_F(StartUpTest, CancelEndsWithoutWritingThePortFile) {
    Use({});
    PutPortFile("9\r\n");
    port->presentPorts = {};

    // No choices are queued, so the selection returns 0 after the first failure.
    EXPECT_EQ(Run(), StartUpOutcome::Cancelled);
    EXPECT_EQ(State().PortNumber, 0);
    EXPECT_EQ(State().DeviceMode, LinkState::NoAdapter);
    // The file is written after a successful handshake, which never came, so the old port number
    // is kept.
    EXPECT_EQ(PortFileBytes(), "9\r\n");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"COMﾎﾟｰﾄ 9 がｵｰﾌﾟﾝできません。"});
    EXPECT_EQ(calls.back(), "close splash");
}

TEST_F(StartUpTest, ClosingTheSelectionTriesTheSamePortAgain) {
    Use({});
    PutPortFile("2\r\n");
    port->presentPorts = {};
    choices = {-1};

    EXPECT_EQ(Run(), StartUpOutcome::Cancelled);
    // The closed window hands port 2 back, which fails again; the second selection finds no choice
    // left and cancels.
    EXPECT_EQ(port->openedPorts, (std::vector<int>{2, 2}));
    EXPECT_EQ(preselected, (std::vector<int>{2, 2}));
}

TEST_F(StartUpTest, SilentLineTriesEverySpeedThreeTimesThenClosesThePort) {
    UseSilentLine();
    const double before = clock.Elapsed();

    EXPECT_EQ(Run(), StartUpOutcome::Cancelled);
    // Six speeds with three handshakes each.
    EXPECT_EQ(eventRounds, 18);
    // Eighteen handshakes of about two seconds each.
    EXPECT_GE(clock.Elapsed() - before, 18 * 1.5);
    // The bounds allow 27 to 46.8 s for the whole probing, loose enough for small changes in the
    // waits but not for a missing or doubled time-out.
    EXPECT_LE(clock.Elapsed() - before, 18 * 2.6);
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kPortOpenError1});
}

// Each speed gets three handshakes, fastest first; a speed the port refuses
// is passed over without one, and the probing goes on below it.
TEST_F(StartUpTest, SpeedsAreProbedInOrderThreeHandshakesEachPassingOverRefusedOnes) {
    // Repeats each speed three times in place: two speeds give six entries, the first speed's
    // three before the second's.
    const auto thrice = [](std::initializer_list<int> speeds) {
        std::vector<int> each;
        for (int speed : speeds) each.insert(each.end(), 3, speed);
        return each;
    };
    // An adapter that answers at a speed outside the probed list is present but never heard, so
    // the probing runs to its end.
    constexpr int kNoSpeedOfTheList = 4800;
    struct Case {
        const char* what;
        int answerSpeed;
        std::set<int> refused;
        std::vector<int> handshakeSpeeds;
        StartUpOutcome outcome;
    };
    // Seven entries: three failures each at 230400 and 115200, none at the refused 57600, and one
    // handshake at 38400, which is answered at once and ends the probing.
    std::vector<int> answeredAfterARefusal = thrice({230400, 115200});
    answeredAfterARefusal.push_back(38400);
    const Case cases[] = {
        {"no answer at any speed",
         kNoSpeedOfTheList,
         {},
         thrice({230400, 115200, 57600, 38400, 19200, 9600}),
         StartUpOutcome::Cancelled},
        {"refused speeds, no answer",
         kNoSpeedOfTheList,
         {230400, 57600, 9600},
         thrice({115200, 38400, 19200}),
         StartUpOutcome::Cancelled},
        {"an answer below a refused speed", 38400, {57600}, answeredAfterARefusal, StartUpOutcome::Ready},
    };
    for (const Case& c : cases) {
        // The fixture lives through all the cases, so the speeds of the case before have to go.
        handshakeSpeeds.clear();
        emulator::AdapterOptions options;
        options.answerSpeed = c.answerSpeed;
        Use(options);
        port->refusedSpeeds = c.refused;

        EXPECT_EQ(Run(), c.outcome) << c.what;
        EXPECT_EQ(handshakeSpeeds, c.handshakeSpeeds) << c.what;
        if (c.outcome == StartUpOutcome::Ready) {
            EXPECT_EQ(port->speed, c.answerSpeed) << c.what;
        }
    }
}

TEST_F(StartUpTest, BootFirmwareGivesUpdateIncompleteModeWithoutReadingTheSettings) {
    emulator::AdapterOptions options;
    options.version = "ROM Version V0.00";
    Use(options);

    EXPECT_EQ(Run(), StartUpOutcome::UpdateIncomplete);
    EXPECT_EQ(State().DeviceMode, LinkState::UpdateIncomplete);
    // One handshake and nothing more: a settings read would have added its own commands to the
    // log.
    EXPECT_EQ(adapter->CommandLog(), std::vector<std::string>{"ATI3"});
    // The write time-out has not been raised, as that step belongs to the read that is left out
    // here.
    EXPECT_EQ(port->writeConstantMs, 1500);
    EXPECT_EQ(PortFileBytes(), "1\r\n");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kUpdateIncomplete});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"show splash", "show splash", "update incomplete mode", "close splash"}));
}

TEST_F(StartUpTest, FailedSettingsReadGoesBackToThePortSelectionAndRetriesEverything) {
    emulator::AdapterOptions options;
    // Commands are counted from 1 and the handshake's "ATI3" is the first. The fault hits that one
    // count, so the second pass runs through.
    options.errorAt = 2;  // "ATI3" of the read
    Use(options);
    choices = {1};

    EXPECT_EQ(Run(), StartUpOutcome::Ready);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kPortOpenError1});
    EXPECT_EQ(port->openedPorts, (std::vector<int>{1, 1}));
    // The first pass shows the splash twice, the retry once. The splash is closed before the read,
    // so it is already gone when the selection opens.
    EXPECT_EQ(calls, (std::vector<std::string>{"show splash", "show splash", "close splash", "choose port",
                                               "show splash", "close splash"}));
    // The port file is written after each successful handshake.
    EXPECT_EQ(PortFileBytes(), "1\r\n");
}

// A port that cannot be configured, or whose write time-outs cannot be
// raised before the read, is given up like an absent one: the port error,
// the port closed, and the port selection.
TEST_F(StartUpTest, APortThatCannotBeConfiguredOrGivenItsReadTimeOutsIsGivenUp) {
    struct Case {
        const char* what;
        bool failConfigure;
        // The fault strikes when this very write constant is set, so the handshake, which runs
        // with another one, still gets its answer.
        int failTimeoutsWithConstantMs;
        std::vector<std::string> adapterSaw;
        std::vector<std::string> calls;
        std::string portFile;
    };
    // In the second row the handshake has succeeded before the fault, so the adapter saw "ATI3"
    // and the port file is already written when the port is given up.
    const Case cases[] = {
        {"configure fails", true, -1, {}, {"show splash", "show splash", "choose port", "close splash"}, ""},
        {"raising the write time-outs fails",
         false,
         kSettingsReadWriteConstantMs,
         {"ATI3"},
         {"show splash", "show splash", "close splash", "choose port", "close splash"},
         "1\r\n"},
    };
    for (const Case& c : cases) {
        // Removing a file that does not exist is no error, so this also holds on the first pass. A
        // file left over would decide which port is tried and what the last check finds.
        fs::remove(PortFile());
        calls.clear();
        messages.shown.clear();
        Use({});
        port->failConfigure = c.failConfigure;
        port->failTimeoutsWithConstantMs = c.failTimeoutsWithConstantMs;

        EXPECT_EQ(Run(), StartUpOutcome::Cancelled) << c.what;
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{kPortOpenError1}) << c.what;
        EXPECT_FALSE(port->IsOpen()) << c.what;
        EXPECT_EQ(adapter->CommandLog(), c.adapterSaw) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(PortFileBytes(), c.portFile) << c.what;
    }
}

TEST_F(StartUpTest, WithoutAPortSelectionTheStartUpEndsAtTheFirstFailure) {
    UseSilentLine();
    port->presentPorts = {};
    // Built directly because the fixture's Run sets the hooks. With none set, the start-up has to
    // pass over the splash and treat the missing selection as a cancel.
    StartUp startUp(*session, settings, messages, {}, folder.Path());
    EXPECT_EQ(startUp.Run(), StartUpOutcome::Cancelled);
    EXPECT_EQ(State().PortNumber, 0);
}

}  // namespace
}  // namespace torva::testing
