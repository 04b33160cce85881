// The whole link in real time: the POSIX backend, SerialLink and the system
// clock against torva-emulator on a pseudo-terminal. Every handshake ends
// with two seconds of silence, so the cases here are few and strong.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/CommandExchange.h"
#include "exchange/Handshake.h"
#include "model/AdapterModel.h"
#include "serial/PosixSerialPort.h"
#include "session/Session.h"
#include "settings/ReadAllSettings.h"
#include "support/EmulatorProcess.h"

namespace torva {
namespace {

using testing::CurrentDirectory;
using testing::EmulatorProcess;

// One emulator on COM1 of its own directory, and the program's side of it.
struct Line {
    explicit Line(std::vector<std::string> flags = {}) : emulator(std::move(flags)), here(emulator.Directory()) {}

    bool Started() const { return emulator.Started() && here.Entered(); }
    bool Connect(int bitsPerSecond) {
        return link.OpenPort(1) && link.ConfigurePort() && link.SetPortSpeed(bitsPerSecond) && Handshake(link, state);
    }

    EmulatorProcess emulator;
    CurrentDirectory here;
    Session session;  // this machine's serial port and clock
    SerialLink& link = session.Serial();
    LinkState& state = session.State();
    CommandExchange& exchange = session.Exchange();
};

struct AnswerForm {
    const char* echo;
    const char* codes;
    bool echoOn;
    bool verbose;
};

class HandshakeForms : public ::testing::TestWithParam<AnswerForm> {};

TEST_P(HandshakeForms, TheHandshakeLearnsTheFormAndTransactionsThenWork) {
    const AnswerForm form = GetParam();
    Line line({"--echo", form.echo, "--codes", form.codes, "--product", "TORVA LINK TEST"});
    ASSERT_TRUE(line.Started()) << line.emulator.Problem();

    ASSERT_TRUE(line.Connect(230400));
    EXPECT_EQ(line.state.EchoOn, form.echoOn);
    EXPECT_EQ(line.state.VerboseCodes, form.verbose);
    EXPECT_EQ(line.state.DeviceMode, LinkState::Normal);

    // The learned form is what the length rules of a transaction rely on.
    EXPECT_TRUE(line.exchange.SendCommand("AT$A1=1"));
    std::string output;
    ASSERT_TRUE(line.exchange.QueryCommand("ATI4", output));
    EXPECT_NE(output.find("TORVA LINK TEST"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    EchoAndCodes, HandshakeForms,
    ::testing::Values(AnswerForm{"on", "words", true, true}, AnswerForm{"on", "digits", true, false},
                      AnswerForm{"off", "words", false, true}, AnswerForm{"off", "digits", false, false}),
    [](const auto& info) { return std::string("Echo_") + info.param.echo + "_" + info.param.codes; });

TEST(EmulatorLink, TheAdapterAnswersOnlyAtItsOwnSpeed) {
    Line line({"--speed", "115200"});
    ASSERT_TRUE(line.Started()) << line.emulator.Problem();

    // A handshake that hears nothing leaves the device mode as it found it.
    line.state.DeviceMode = LinkState::UpdateIncomplete;
    EXPECT_FALSE(line.Connect(230400));
    EXPECT_EQ(line.state.DeviceMode, LinkState::UpdateIncomplete);
    // The start-up probes the next speed on the same open port.
    ASSERT_TRUE(line.link.IsPortOpen());
    ASSERT_TRUE(line.link.SetPortSpeed(115200));
    EXPECT_TRUE(Handshake(line.link, line.state));
    EXPECT_EQ(line.state.DeviceMode, LinkState::Normal);
}

TEST(EmulatorLink, AHangUpInTheMiddleFailsTheTransactionAtOnce) {
    Line line({"--hangup-at", "3"});
    ASSERT_TRUE(line.Started()) << line.emulator.Problem();
    ASSERT_TRUE(line.Connect(230400));  // line 1
    std::string output;
    ASSERT_TRUE(line.exchange.QueryCommand("ATI4", output));  // line 2

    output = "kept";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(line.exchange.QueryCommand("AT$A1?", output));  // line 3: the adapter hangs up
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // A lost device is a failure, not silence to sit out for the byte time-out.
    EXPECT_LT(took.count(), CommandExchange::kByteTimeoutSeconds);
    EXPECT_EQ(output, "kept");

    EXPECT_FALSE(line.exchange.SendCommand("AT$S"));
    line.link.ClosePort();
    line.link.ClosePort();
    EXPECT_FALSE(line.link.IsPortOpen());
}

TEST(EmulatorLink, APortInUseCannotBeOpenedAgainUntilItIsClosed) {
    Line line;
    ASSERT_TRUE(line.Started()) << line.emulator.Problem();
    ASSERT_TRUE(line.link.OpenPort(1));

    PosixSerialPort second;
    EXPECT_FALSE(second.Open(1));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(line.link.IsPortOpen()) << "the refused opening must not disturb the owner";

    line.link.ClosePort();
    EXPECT_TRUE(second.Open(1));
}

TEST(EmulatorLink, ReadAllSettingsReadsWhatTheAdapterHolds) {
    const std::string product = "TORVA READ ALL 7";
    Line line({"--product", product});
    ASSERT_TRUE(line.Started()) << line.emulator.Problem();
    ASSERT_TRUE(line.Connect(230400));

    DeviceSettings settings;
    ASSERT_TRUE(ReadAllSettings(line.exchange, settings));

    // The emulator starts from the model's own values; a model of our own
    // with the same options tells what they are.
    emulator::AdapterOptions options;
    options.product = product;
    const emulator::AdapterModel adapter(options);
    const auto number = [&](const char* query) { return std::stoi(adapter.Value(query)); };
    EXPECT_EQ(settings.InfoText[3], adapter.Value("ATI3"));
    EXPECT_EQ(settings.InfoText[4], product);
    EXPECT_FLOAT_EQ(settings.RomVersion, 1.2f);
    EXPECT_EQ(settings.TelClass[2], number("AT$B1?"));
    EXPECT_EQ(settings.PowerFailRing, number("AT$D2?"));
    EXPECT_EQ(settings.LinkAddSeconds, number("AT$M4?"));  // firmware 1.2 only
    EXPECT_EQ(settings.TalkerSwitchSeconds, number("AT$D8?"));
    EXPECT_EQ(settings.SpeedDial[1][1].Address + "/" + settings.SpeedDial[1][1].Subaddress, adapter.Value("AT&Z101?"));
    EXPECT_EQ(settings.SelfAddress[1] + "/" + settings.SelfSubaddress[1], adapter.Value("AT#ZA?"));
}

}  // namespace
}  // namespace torva
