/*
 * Runs the question asked on closing and the factory reset against an emulated adapter, and checks
 * both what the user is shown and what reaches the adapter. A ModelLink brings the adapter, port,
 * clock and session together, and its options choose a command to be refused or left unanswered.
 * RecordingMessages hands out queued answers and keeps the boxes shown. Options and answers
 * therefore have to be set before the call under test, while the command log, the boxes and the
 * link state are read after it. The reset tests follow one chain, "AT&F", an "ATI3" handshake and
 * the settings read, and break it at different stages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/ExitAndReset.h"
#include "support/ModelLink.h"
#include "support/RecordingMessages.h"
#include "settings/ReadAllSettings.h"

namespace torva::testing {
namespace {

// Compared as a whole with the box text, so the carriage returns, the full-width letters and the
// leading blanks of the last line all count.
const std::string kSaveQuestion =
    "設定値をＴＯＲＶＡの不揮発性メモリに書き込みますか？\r"
    "（書き込まない場合、設定値はＴＯＲＶＡの電源を切ると\r"
    "  保存されません｡）";
const std::string kResetQuestion =
    "ＴＯＲＶＡの設定内容を初期値に戻します。\r"
    "（ただし、短縮ﾀﾞｲﾔﾙ、自己ｱﾄﾞﾚｽ、自己ｻﾌﾞｱﾄﾞﾚｽ、\r"
    "\u3000着信転送先ｱﾄﾞﾚｽ、着信転送元ｱﾄﾞﾚｽ、着信転送元ｻﾌﾞｱﾄﾞﾚｽ\r"
    "\u3000および通信記録は初期化しません。）";

// Yes saves and closes, No closes without a command, and Cancel sends nothing and leaves the port
// open for the program to go on.
TEST(CloseRequest, SaveQuestionAndItsThreeAnswers) {
    struct Case {
        MessageAnswer answer;
        bool closes;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {MessageAnswer::Yes, true, {"AT$S"}},
        {MessageAnswer::No, true, {}},
        {MessageAnswer::Cancel, false, {}},
    };
    for (const Case& c : cases) {
        // A new link for each answer, because Yes and No leave the port closed and Yes leaves an
        // entry in the command log.
        ModelLink link;
        RecordingMessages messages;
        messages.answers = {c.answer};
        EXPECT_EQ(HandleCloseRequest(link.session, messages), c.closes);
        EXPECT_EQ(link.adapter.CommandLog(), c.sent);
        EXPECT_EQ(link.port.IsOpen(), !c.closes);
        // An ASSERT, since the reference below needs an element 0 to exist.
        ASSERT_EQ(messages.shown.size(), 1u);
        const MessageBox& box = messages.shown[0];
        EXPECT_EQ(box.title, "保存");
        EXPECT_EQ(box.text, kSaveQuestion);
        EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(box.defaultAnswer, MessageAnswer::Yes);
        EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    }
}

// The error box comes once the answer is known to be wrong: at once for a
// refusal, after the 10 s byte time-out for silence.
TEST(CloseRequest, SaveNotAcknowledgedIsReportedAndTheProgramStillEnds) {
    // The two time limits bracket how long the call may take on the link's clock, in seconds.
    struct Case {
        const char* what;
        emulator::AdapterOptions options;
        double minSeconds;
        double maxSeconds;
    };
    emulator::AdapterOptions refused;
    refused.errorOn = "AT$S";
    emulator::AdapterOptions silent;
    silent.silentOn = "AT$S";
    const Case cases[] = {
        {"refused", refused, 0.0, 1.0},
        {"silent", silent, 9.5, 11.5},
    };
    for (const Case& c : cases) {
        ModelLink link(c.options);
        RecordingMessages messages;
        messages.answers = {MessageAnswer::Yes};
        // The wait is taken as a difference, so time that passed on the clock while the link was
        // built does not count.
        const double before = link.clock.Elapsed();
        EXPECT_TRUE(HandleCloseRequest(link.session, messages)) << c.what;
        const double waited = link.clock.Elapsed() - before;
        EXPECT_GE(waited, c.minSeconds) << c.what;
        EXPECT_LE(waited, c.maxSeconds) << c.what;
        // The command is logged even when the adapter stays silent, and a single entry shows that
        // the save is not tried a second time.
        EXPECT_EQ(link.adapter.CommandLog(), std::vector<std::string>{"AT$S"}) << c.what;
        // Box 0 is the save question and box 1 the error, so both must be there before index 1 is
        // read.
        ASSERT_EQ(messages.shown.size(), 2u) << c.what;
        EXPECT_EQ(messages.shown[1].text, "ATｺﾏﾝﾄﾞｴﾗｰ") << c.what;
        EXPECT_FALSE(link.port.IsOpen()) << c.what;
    }
}

TEST(CloseRequest, NoQuestionWithoutAWorkingAdapter) {
    for (int mode : {LinkState::NoAdapter, LinkState::UpdateIncomplete}) {
        ModelLink link;
        // The mode is set by hand after the link is built; the adapter behind it would still
        // answer, so the empty log shows that the mode alone holds back the save.
        link.state.DeviceMode = mode;
        RecordingMessages messages;
        EXPECT_TRUE(HandleCloseRequest(link.session, messages));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(link.adapter.CommandLog().empty());
        EXPECT_FALSE(link.port.IsOpen());
    }
}

TEST(FactoryReset, ConfirmationAndItsRefusalWhileTheUpdateIsIncomplete) {
    RecordingMessages messages;
    // A bare LinkState is enough here: the confirmation looks at the mode and asks the user, and
    // has no session through which to send anything.
    LinkState link;
    link.DeviceMode = LinkState::UpdateIncomplete;
    EXPECT_FALSE(ConfirmFactoryReset(link, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "ＴＯＲＶＡがバージョンアップ未完状態のため、\r"
              "バージョンアップ以外の機能を実行することができません。");

    link.DeviceMode = LinkState::Normal;
    for (MessageAnswer answer : {MessageAnswer::Ok, MessageAnswer::Cancel}) {
        // Drops the box of the pass before, or the refusal box on the first pass, so that the
        // count of one below covers this pass alone.
        messages.shown.clear();
        messages.answers = {answer};
        EXPECT_EQ(ConfirmFactoryReset(link, messages), answer == MessageAnswer::Ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        const MessageBox& box = messages.shown[0];
        EXPECT_EQ(box.title, "初期値に戻す");
        EXPECT_EQ(box.text, kResetQuestion);
        EXPECT_EQ(box.buttons, MessageButtons::OkCancel);
        EXPECT_EQ(box.defaultAnswer, MessageAnswer::Ok);
    }
}

// A link to an adapter whose settings were read once, then changed on the
// adapter so that a reset visibly brings them back.
struct ReadLink : ModelLink {
    // The members declared below are already built when this body runs, so the read can fill
    // settings. EXPECT is used because the ASSERT macros return a value expression, which a
    // constructor does not allow.
    explicit ReadLink(emulator::AdapterOptions options = {}) : ModelLink(options) {
        EXPECT_TRUE(ReadAllSettings(exchange, settings));
        // Goes straight to the adapter, past the session, so settings still holds the value read
        // before the change.
        adapter.Execute("AT$D2=1");
    }
    DeviceSettings settings;
    RecordingMessages messages;
};

// Starts from an adapter without echo that answers in digits; the reset changes that form, so the
// handshake and the read after it work only if the link follows the change.
TEST(FactoryReset, DigitCodeAdapterIsResetAndReadAgain) {
    emulator::AdapterOptions options;
    options.echo = false;
    options.wordCodes = false;
    ReadLink link(options);
    // Building the link has already filled the log with its own read, so the reset's commands are
    // found by their distance from this count.
    const std::size_t before = link.adapter.CommandLog().size();

    EXPECT_EQ(RunFactoryReset(link.session, link.settings, link.messages), FactoryResetResult::Done);
    const auto& log = link.adapter.CommandLog();
    ASSERT_GT(log.size(), before + 2);
    EXPECT_EQ(log[before], "AT&F");
    EXPECT_EQ(log[before + 1], "ATI3");
    // The reset command and the handshake make 2, and the settings read that follows adds 86.
    EXPECT_EQ(log.size() - before, 2u + 86u);
    EXPECT_TRUE(link.messages.shown.empty());
    EXPECT_TRUE(link.port.IsOpen());
    EXPECT_EQ(link.settings.PowerFailRing, std::stoi(link.adapter.Value("AT$D2?")));
    EXPECT_TRUE(link.state.VerboseCodes);  // the handshake found word codes again
}

TEST(FactoryReset, EachFailureWithItsMessageAndPortState) {
    struct Case {
        const char* what;
        emulator::AdapterOptions options;
        FactoryResetResult result;
        const char* message;
        bool portOpen;
    };
    // Each fault stops the chain one stage later: the reset itself is refused, then the handshake
    // after it gets no answer, then the handshake passes and the read fails at "ATI4". The port
    // stays open only in the first case.
    emulator::AdapterOptions refused;
    refused.errorOn = "AT&F";
    emulator::AdapterOptions noHandshake;
    noHandshake.silentOn = "ATI3";
    emulator::AdapterOptions noRead;
    noRead.errorOn = "ATI4";
    const Case cases[] = {
        {"AT&F answered ERROR", refused, FactoryResetResult::RefusedOrUnknown, "ATｺﾏﾝﾄﾞｴﾗｰ", true},
        {"no handshake", noHandshake, FactoryResetResult::HandshakeFailed, "ATｺﾏﾝﾄﾞｴﾗｰ", false},
        {"read fails", noRead, FactoryResetResult::ReadFailed, "ﾃﾞｰﾀ初期化ｴﾗｰ", false},
    };
    for (const Case& c : cases) {
        // A plain ModelLink and not a ReadLink, whose own first read would already run into the
        // faults set on "ATI3" and "ATI4".
        ModelLink link(c.options);
        DeviceSettings settings;
        // A mark that differs from a default record, so that a refused reset which cleared or
        // refilled the settings would show in the comparison below.
        settings.InfoText[4] = "kept";
        RecordingMessages messages;
        EXPECT_EQ(RunFactoryReset(link.session, settings, messages), c.result) << c.what;
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].text, c.message) << c.what;
        EXPECT_EQ(messages.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ") << c.what;
        EXPECT_EQ(link.port.IsOpen(), c.portOpen) << c.what;
        // The record is compared only for the refusal; for the two later failures the test lays
        // down nothing about its contents.
        if (c.result == FactoryResetResult::RefusedOrUnknown) {
            DeviceSettings untouched;
            untouched.InfoText[4] = "kept";
            EXPECT_EQ(settings, untouched) << c.what;
        }
    }
}

// A refused reset changes nothing in the adapter, so the result-code form
// the handshake found still holds: the commands after it go through.
TEST(FactoryReset, ARefusedResetKeepsTheResultCodeForm) {
    // All four forms are tried, since a link that always fell back to one fixed form would still
    // pass for the adapter that happens to use it.
    for (const bool echo : {true, false}) {
        for (const bool words : {true, false}) {
            emulator::AdapterOptions options;
            options.echo = echo;
            options.wordCodes = words;
            options.errorOn = "AT&F";
            ModelLink link(options);
            DeviceSettings settings;
            RecordingMessages messages;
            ASSERT_EQ(RunFactoryReset(link.session, settings, messages), FactoryResetResult::RefusedOrUnknown);
            EXPECT_EQ(link.state.VerboseCodes, words) << "echo " << echo << " words " << words;
            EXPECT_EQ(link.state.EchoOn, echo);
            // The fault is bound to "AT&F", so this command gets a normal answer, which counts as
            // success only if the link reads it in the right form.
            EXPECT_TRUE(link.exchange.SendCommand("AT$D2=1")) << "echo " << echo << " words " << words;
        }
    }
}

// When the answer to "AT&F" is no refusal, the adapter may or may not have
// reset, and with it taken its factory echo and word codes: one handshake
// after the message learns the form again, so the next command goes
// through whatever form the adapter had and has now.
TEST(FactoryReset, AResetOfUnknownOutcomeLearnsTheAnswerFormAgain) {
    for (const bool echo : {true, false}) {
        for (const bool words : {true, false}) {
            for (const bool carriedOut : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "echo " << echo << ", words " << words
                                                  << (carriedOut ? ", reset with an information line" : ", silent"));
                // The two faults stand for the two outcomes the link cannot tell apart: with
                // infoLineOn the adapter does reset but answers with an extra line, with silentOn
                // it does not reset and says nothing.
                emulator::AdapterOptions options;
                options.echo = echo;
                options.wordCodes = words;
                (carriedOut ? options.infoLineOn : options.silentOn) = "AT&F";
                ModelLink link(options);
                DeviceSettings settings;
                settings.InfoText[4] = "kept";
                RecordingMessages messages;
                ASSERT_EQ(RunFactoryReset(link.session, settings, messages), FactoryResetResult::RefusedOrUnknown);
                ASSERT_EQ(messages.shown.size(), 1u);
                EXPECT_EQ(messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
                EXPECT_TRUE(link.port.IsOpen());
                // A reset that took place turns echo and word codes on; otherwise the starting
                // form stays. With echo off and words on, a reset gives on and on, while silence
                // leaves off and on.
                EXPECT_EQ(link.state.EchoOn, carriedOut || echo);
                EXPECT_EQ(link.state.VerboseCodes, carriedOut || words);
                EXPECT_EQ(link.state.DeviceMode, LinkState::Normal);
                DeviceSettings untouched;
                untouched.InfoText[4] = "kept";
                EXPECT_EQ(settings, untouched);
                EXPECT_TRUE(link.exchange.SendCommand("AT$D2=1"));
            }
        }
    }
}

// A handshake that fails after such a reset changes nothing: the word form
// stays as the reset command set it, and so do the echo and the mode.
TEST(FactoryReset, AFailedRelearningLeavesTheLinkAsItWas) {
    emulator::AdapterOptions options;
    options.echo = false;
    options.wordCodes = false;
    options.silentOn = "AT&F";
    ModelLink link(options);
    link.port.failWriteAfterBytes = 5;  // "AT&F" CR goes out, nothing after it
    DeviceSettings settings;
    RecordingMessages messages;
    ASSERT_EQ(RunFactoryReset(link.session, settings, messages), FactoryResetResult::RefusedOrUnknown);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(link.port.IsOpen());
    EXPECT_FALSE(link.state.EchoOn);
    // True although the adapter began with digit codes: sending the reset sets the word form in
    // the link, and the handshake that could correct it did not get through.
    EXPECT_TRUE(link.state.VerboseCodes);
    EXPECT_EQ(link.state.DeviceMode, LinkState::Normal);
    // The "ATI3" of the handshake is missing because the port stopped writing before it, so the
    // adapter never saw it.
    EXPECT_EQ(link.adapter.CommandLog(), std::vector<std::string>{"AT&F"});
}

}  // namespace
}  // namespace torva::testing
