// What torvactl says, speed by speed, when the start-up's probing finds no
// adapter: a speed the port refused, a line that takes no byte, and what
// came back, with the modem lines where the port can read them.
#include <gtest/gtest.h>

#include "cli/SpeedAnswers.h"
#include "model/AdapterModel.h"
#include "shell/StartUp.h"
#include "support/LoopbackPort.h"
#include "support/VirtualClock.h"

namespace torva::cli {
namespace {

using torva::testing::LoopbackPort;
using torva::testing::VirtualClock;

const std::string kCtsOff =
    "CTS is off: the adapter is not ready to receive (is it switched on, and does the cable carry RTS/CTS?)";

// The probe of the start-up on the in-process port, through the decorator.
struct ProbedLine {
    explicit ProbedLine(emulator::AdapterOptions options = {}) : adapter(std::move(options)) {}
    // Probes every start-up speed; the port is closed afterwards, as
    // torvactl closes it before it reports.
    std::string Probe() {
        port.Open(1);
        EXPECT_TRUE(serial.ConfigurePort());
        // Zero means no speed was answered, so Probe suits only lines on which the adapter cannot
        // be found. The checks are EXPECT because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(ProbeSpeeds(serial, link, kStartUpSpeeds, {}), 0);
        serial.ClosePort();
        return NoAdapterMessage("COM2", answers.Trials());
    }

    // The order matters: members are built from top to bottom, and port, answers and serial each
    // hold on to ones above them. Bytes go from serial through answers, which keeps a trial for
    // each speed, to port and the adapter.
    emulator::AdapterModel adapter;
    VirtualClock clock;
    LoopbackPort port{adapter, clock};
    SpeedAnswers answers{port};
    SerialLink serial{answers, clock};
    LinkState link;
};

TEST(TorvactlSpeedTrials, ALineWhoseCtsStaysOffSaysNothingCouldBeSentAndARefusedSpeedHasItsLine) {
    ProbedLine line;
    // A refused speed keeps its own line in the report, but the headline leaves it out, since
    // nothing was asked there.
    line.port.refusedSpeeds = {230400};
    line.port.lines = ModemLines{false, false, false};
    const std::string notSent = "nothing could be sent: the write timed out; " + kCtsOff + "; DSR is off, DCD is off";
    EXPECT_EQ(line.Probe(), "no adapter answered on COM2 at 115200, 57600, 38400, 19200 or 9600 bit/s\n"
                            "  230400 bit/s: the port cannot take this speed\n"
                            "  115200 bit/s: " + notSent + "\n"
                            "  57600 bit/s: " + notSent + "\n"
                            "  38400 bit/s: " + notSent + "\n"
                            "  19200 bit/s: " + notSent + "\n"
                            "  9600 bit/s: " + notSent);
    EXPECT_TRUE(line.adapter.CommandLog().empty()) << "a byte reached the adapter";
    // Trials stand in the order the speeds are tried, from the highest down, so the first is the
    // refused 230400 and the second is 115200.
    EXPECT_EQ(TrialResult(line.answers.Trials()[0]), "speed-refused");
    EXPECT_EQ(TrialResult(line.answers.Trials()[1]), "not-sent");
}

// Each row is judged at 230400, the first speed tried. When the lines cannot be read, a write that
// timed out only makes CTS off likely, and the sentence must say so; when they can be read,
// silence is reported with their state.
TEST(TorvactlSpeedTrials, EachSpeedSaysWhatHappenedThere) {
    struct Case {
        const char* what;
        emulator::AdapterOptions options;
        ModemLines lines;
        bool linesReadable;
        // The write fails once this many bytes have passed; -1 leaves writes alone.
        int failWriteAfterBytes;
        std::string line230400;
        const char* result;
    };
    emulator::AdapterOptions silent;
    silent.silentOn = "ATI3";
    emulator::AdapterOptions refuses;
    refuses.errorOn = "ATI3";
    const ModemLines allOn{true, true, true};
    // The unusable answer holds the echo and ERROR three times because each speed is asked three
    // times. Its control characters are shown as escapes, so the report stays on one line.
    const Case cases[] = {
        {"CTS off, lines unreadable", {}, ModemLines{false, true, true}, false, -1,
         "nothing could be sent: the write timed out; with RTS/CTS flow control that most likely means " + kCtsOff,
         "not-sent"},
        {"silence, lines read", silent, ModemLines{true, true, false}, true, -1,
         "nothing came back; CTS is on, DSR is on, DCD is off", "no-answer"},
        {"silence, lines unreadable", silent, allOn, false, -1, "nothing came back", "no-answer"},
        {"an error answer", refuses, allOn, true, -1,
         "an answer it could not use: \"ATI3\\r\\r\\nERROR\\r\\nATI3\\r\\r\\nERROR\\r\\nATI3\\r\\r\\nERROR\\r\\n\"",
         "unusable-answer"},
        {"unplugged after two bytes", {}, allOn, false, 2,
         "nothing came back; a write failed: the device went away (Input/output error)", "write-failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbedLine line(c.options);
        line.port.lines = c.lines;
        line.port.linesReadable = c.linesReadable;
        line.port.failWriteAfterBytes = c.failWriteAfterBytes;
        const std::string message = line.Probe();
        // The newlines on both sides make this a match of the whole line, so extra words would
        // fail. The closing one is there because five more speeds follow.
        EXPECT_NE(message.find("\n  230400 bit/s: " + c.line230400 + "\n"), std::string::npos) << message;
        EXPECT_EQ(TrialResult(line.answers.Trials()[0]), c.result);
    }
}

TEST(TorvactlSpeedTrials, APortThatTakesNoSpeedSaysSo) {
    ProbedLine line;
    line.port.refusedSpeeds = {230400, 115200, 57600, 38400, 19200, 9600};
    const std::string message = line.Probe();
    // With every speed refused there is none to list, so the headline changes its wording. Cutting
    // at the first newline compares it whole, while the line for 9600 shows that the list still
    // reaches the last speed.
    EXPECT_EQ(message.substr(0, message.find('\n')), "no adapter answered on COM2: the port took none of the speeds tried");
    EXPECT_NE(message.find("\n  9600 bit/s: the port cannot take this speed"), std::string::npos) << message;
}

}  // namespace
}  // namespace torva::cli
