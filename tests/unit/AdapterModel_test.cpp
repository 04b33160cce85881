/*
 * Checks the emulated adapter's command mode by handing text to the model and comparing the exact
 * bytes that come back. Receive covers the whole path, from assembling lines up to the CR to
 * framing the answer, while Execute runs one command and tells only whether it was accepted. Value
 * and StoredValue look at the working and the stored settings without passing through an answer.
 * Later tests switch on faults and feed some of the answers to FinalResultCode, so that the model
 * and the code that reads real answers are held to the same framing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/ResultCodes.h"
#include "model/AdapterModel.h"

namespace torva::emulator {
namespace {

AdapterOptions With(bool echo, bool words) {
    AdapterOptions o;
    o.echo = echo;
    o.wordCodes = words;
    return o;
}

TEST(AdapterModel, FramingInEveryEchoAndCodeForm) {
    struct Case {
        bool echo;
        bool words;
        const char* line;
        const char* answer;
    };
    // Information text has CR LF on both sides in either code form; only the final code differs.
    // In words it is framed as CR LF, OK, CR LF. In digits success is a bare 0 and CR, but an
    // error still has CR LF before its 4. So AT$D3=1 with echo ends in one CR before the 0, and
    // ATXYZ in CR CR LF before the 4.
    const Case cases[] = {
        {true, true, "AT$D3?", "AT$D3?\r\r\nAT$D3 = 0\r\n\r\nOK\r\n"},
        {true, true, "AT$D3=1", "AT$D3=1\r\r\nOK\r\n"},
        {true, true, "ATXYZ", "ATXYZ\r\r\nERROR\r\n"},
        {true, false, "AT$D3?", "AT$D3?\r\r\nAT$D3 = 0\r\n0\r"},
        {true, false, "AT$D3=1", "AT$D3=1\r0\r"},
        {true, false, "ATXYZ", "ATXYZ\r\r\n4\r"},
        {false, true, "ATI3", "\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n"},
        {false, true, "AT$S", "\r\nOK\r\n"},
        {false, true, "AT$D3=x", "\r\nERROR\r\n"},
        {false, false, "ATI3", "\r\nATI3 = ROM Version V1.20\r\n0\r"},
        {false, false, "AT$S", "0\r"},
        {false, false, "AT$D3=", "\r\n4\r"},
    };
    // Each case gets a new adapter, so a setting made by one row cannot change the answer to the
    // next.
    for (const Case& c : cases) {
        AdapterModel adapter(With(c.echo, c.words));
        EXPECT_EQ(adapter.Receive(std::string(c.line) + "\r"), c.answer)
            << c.line << " echo " << c.echo << " words " << c.words;
    }
}

TEST(AdapterModel, LinesAreAssembledAcrossChunksIgnoringLineFeedsAndEmptyLines) {
    AdapterModel adapter;
    // The echo is not sent byte by byte: nothing comes back until the CR, and then the whole line
    // is echoed together with its answer.
    EXPECT_EQ(adapter.Receive("A"), "");
    EXPECT_EQ(adapter.Receive("T$"), "");
    EXPECT_EQ(adapter.Receive("S\r"), "AT$S\r\r\nOK\r\n");
    // Two CRs with nothing between them but line feeds are two empty lines; they get neither an
    // answer nor a place in the command log below.
    EXPECT_EQ(adapter.Receive("\n\r\r\n"), "");
    // The LF after ATE0 is dropped rather than becoming the first character of the next command.
    // ATE0 itself is still echoed, AT no longer.
    EXPECT_EQ(adapter.Receive("ATE0\r\nAT\r"), "ATE0\r\r\nOK\r\n\r\nOK\r\n");
    EXPECT_EQ(adapter.CommandLog(), (std::vector<std::string>{"AT$S", "ATE0", "AT"}));
}

TEST(AdapterModel, TheCommandLogIsKeptOnlyWhenAsked) {
    AdapterOptions options;
    options.keepCommandLog = false;
    AdapterModel adapter(options);
    // Lines that arrive together are handled one after the other, so the echo of ATI4 follows the
    // complete answer to AT.
    EXPECT_EQ(adapter.Receive("AT\rATI4\r"), "AT\r\r\nOK\r\nATI4\r\r\nATI4 = TORVA ISDN TA\r\n\r\nOK\r\n");
    EXPECT_TRUE(adapter.CommandLog().empty());
}

TEST(AdapterModel, EchoAndCodeFormChangeFromTheAnswerAfterTheirCommand) {
    AdapterModel adapter;
    // The two settings switch at different moments. The code form already holds for the answer to
    // its own command, so ATV0 is acknowledged with a digit and ATV1 with a word. The echo follows
    // the setting the line came in with, so ATE0 is still echoed and ATE1 is not.
    EXPECT_EQ(adapter.Receive("ATV0\r"), "ATV0\r0\r");
    EXPECT_EQ(adapter.Receive("ATE0\r"), "ATE0\r0\r");
    EXPECT_EQ(adapter.Receive("ATE1\r"), "0\r");
    EXPECT_EQ(adapter.Receive("ATV1\r"), "ATV1\r\r\nOK\r\n");
}

TEST(AdapterModel, SetThenQueryRoundTrips) {
    struct Case {
        const char* set;
        const char* query;
        const char* name;
        const char* value;
    };
    // The value follows an equals sign in some commands and the bare name in others. Where the
    // name ends in a port digit the two run together: ATC11 sets ATC1 to 1, and ATC02 sets ATC0 to
    // 2. A lone # stores an empty text, and an address may consist of a subaddress alone, as in
    // /45.
    const Case cases[] = {
        {"AT$A1=2", "AT$A1?", "AT$A1", "2"},
        {"AT$B8=1", "AT$B8?", "AT$B8", "1"},
        {"AT&H2=1", "AT&H2?", "AT&H2", "1"},
        {"ATC11", "ATC1?", "ATC1", "1"},
        {"ATC02", "ATC0?", "ATC0", "2"},
        {"AT&D2", "AT&D?", "AT&D", "2"},
        {"AT\\T1/2*2", "AT\\T1/2*?", "AT\\T1/2*", "2"},
        {"AT\\T2/1*0", "AT\\T2/1*?", "AT\\T2/1*", "0"},
        {"AT#ZA123/45", "AT#ZA?", "AT#ZA", "123/45"},
        {"AT#ZB/45", "AT#ZB?", "AT#ZB", "/45"},
        {"AT#Z#", "AT#Z?", "AT#Z", ""},
        {"AT#Z0312345670", "AT#Z?", "AT#Z", "0312345670"},
        {"AT&Z107=123/45", "AT&Z107?", "AT&Z107", "123/45"},
        {"AT&Z219=#", "AT&Z219?", "AT&Z219", ""},
        {"AT$M4=60", "AT$M4?", "AT$M4", "60"},
        {"AT$Z2=123/4", "AT$Z2?", "AT$Z2", "123/4"},
        {"AT$Y0=#", "AT$Y0?", "AT$Y0", ""},
        {"AT$Y1=0451234567", "AT$Y1?", "AT$Y1", "0451234567"},
    };
    for (const Case& c : cases) {
        AdapterModel adapter(With(false, true));
        EXPECT_EQ(adapter.Receive(std::string(c.set) + "\r"), "\r\nOK\r\n") << c.set;
        EXPECT_EQ(adapter.Receive(std::string(c.query) + "\r"),
                  std::string("\r\n") + c.name + " = " + c.value + "\r\n\r\nOK\r\n")
            << c.query;
        // Value must agree with the answer on the wire, because other tests here rely on it
        // instead of parsing answers.
        EXPECT_EQ(adapter.Value(c.query), c.value) << c.query;
    }
}

TEST(AdapterModel, NRegistersAnswerInOneQuery) {
    AdapterModel adapter(With(false, true));
    ASSERT_TRUE(adapter.Execute("AT$N5=0"));
    ASSERT_TRUE(adapter.Execute("AT$N6=1"));
    ASSERT_TRUE(adapter.Execute("AT$N9=10"));
    std::string answer = adapter.Receive("AT$N0\r");
    // The patterns include the line ends on both sides, so a value must match in full: AT$N9 = 1
    // could not pass for 10.
    for (const char* line : {"\r\nAT$N5 = 0\r\n", "\nAT$N6 = 1\r\n", "\nAT$N9 = 10\r\n"}) {
        EXPECT_NE(answer.find(line), std::string::npos) << line << " in " << answer;
    }
    // These eight characters are the CR LF that closes the last register line and the framed OK,
    // so one final code serves the whole list.
    EXPECT_EQ(answer.substr(answer.size() - 8), "\r\n\r\nOK\r\n");
    ASSERT_TRUE(adapter.Execute("AT$N9=7"));
    EXPECT_NE(adapter.Receive("AT$N0\r").find("\nAT$N9 = 7\r\n"), std::string::npos);
    EXPECT_EQ(adapter.Value("AT$N9"), "7");
    EXPECT_FALSE(adapter.Execute("AT$N1=1"));  // read-only register
}

TEST(AdapterModel, BadArgumentsAreRefusedAndChangeNothing) {
    struct Case {
        const char* command;
        const char* query;
    };
    // An empty argument is refused, since clearing a text takes a lone #; 1# is refused too. The
    // part before the slash may be missing, but not the part after it: AT#ZB/45 is accepted
    // elsewhere and AT#ZA123/ is refused here. AT$Y0 takes digits only, so 1/2 fails there
    // although it would be a valid address.
    const Case cases[] = {
        {"AT$A1=", "AT$A1?"},
        {"AT$A1=x", "AT$A1?"},
        {"AT$A1=-1", "AT$A1?"},
        {"AT$A1=1 ", "AT$A1?"},
        {"AT$A1=1000", "AT$A1?"},
        {"ATC1", "ATC1?"},
        {"AT&D", "AT&D?"},
        {"AT#ZA", "AT#ZA?"},
        {"AT#ZA12a", "AT#ZA?"},
        {"AT#ZA123/", "AT#ZA?"},
        {"AT#ZA1/2/3", "AT#ZA?"},
        {"AT&Z100=", "AT&Z100?"},
        {"AT&Z100=1#", "AT&Z100?"},
        {"AT$Y0=1/2", "AT$Y0?"},
        {"AT$Y0=", "AT$Y0?"},
        {"AT&Z100=123456789012345678901234567890123", "AT&Z100?"},  // 33 digits
        {"AT&Z100=1/12345678901234567890", "AT&Z100?"},             // 20-digit subaddress
    };
    for (const Case& c : cases) {
        AdapterModel adapter(With(false, true));
        // Comparing with the value read beforehand keeps the defaults out of the table.
        const std::string before = adapter.Value(c.query);
        EXPECT_EQ(adapter.Receive(std::string(c.command) + "\r"), "\r\nERROR\r\n") << c.command;
        EXPECT_EQ(adapter.Value(c.query), before) << c.command;
    }
    AdapterModel adapter;
    // Here the command does not exist in that form. AT$N5? fails because the N registers have no
    // query of their own: AT$N0 lists them, and Value takes their names without a question mark.
    for (const char* unknown : {"AT&Z120=1", "AT$A9=1", "AT$C1?", "ATI5", "AT$N5?", "ATE2", "AT$S1"}) {
        EXPECT_FALSE(adapter.Execute(unknown)) << unknown;
    }
}

// Numbers go without leading zeros; digit texts (addresses, targets) and
// the port digit that starts some commands are not numbers.
TEST(AdapterModel, PaddedNumbersAreRefusedAndDigitTextsAreNot) {
    struct Case {
        const char* command;
        bool accepted;
        const char* query;
        const char* value;
    };
    // The port digit has to be taken off before looking for padding: ATC00 is port 0 set to 0 and
    // passes, while ATC101 is port 1 set to 01 and fails. A single 0 is not padded, and AT$Y2=0012
    // keeps its zeros because it is a digit text.
    const Case cases[] = {
        {"AT$N9=07", false, "AT$N9", nullptr},
        {"AT$A1=01", false, "AT$A1?", nullptr},
        {"AT$M4=030", false, "AT$M4?", nullptr},
        {"AT&D00", false, "AT&D?", nullptr},
        {"ATC101", false, "ATC1?", nullptr},
        {"AT\\T1/2*01", false, "AT\\T1/2*?", nullptr},
        {"AT$N9=0", true, "AT$N9", "0"},
        {"AT$N9=70", true, "AT$N9", "70"},
        {"AT$M4=100", true, "AT$M4?", "100"},
        {"ATC00", true, "ATC0?", "0"},
        {"ATC10", true, "ATC1?", "0"},
        {"AT&D0", true, "AT&D?", "0"},
        {"AT&Z100=0312345678", true, "AT&Z100?", "0312345678"},
        {"AT&Z219=0/01", true, "AT&Z219?", "0/01"},
        {"AT#ZA00/0", true, "AT#ZA?", "00/0"},
        {"AT$Y2=0", true, "AT$Y2?", "0"},
        {"AT$Y2=0012", true, "AT$Y2?", "0012"},
    };
    for (const Case& c : cases) {
        AdapterModel adapter(With(false, true));
        const std::string before = adapter.Value(c.query);
        EXPECT_EQ(adapter.Receive(std::string(c.command) + "\r"), c.accepted ? "\r\nOK\r\n" : "\r\nERROR\r\n")
            << c.command;
        // Refused rows carry a null value. The conditional converts only the operand it picks, so
        // that null never becomes a string; an accepted row must have a value.
        EXPECT_EQ(adapter.Value(c.query), c.accepted ? c.value : before) << c.command;
    }
}

TEST(AdapterModel, FactoryResetKeepsAddressesAndResetsTheRest) {
    struct Change {
        const char* set;
        const char* query;
        const char* value;
    };
    const Change kept[] = {
        {"AT&Z100=111/2", "AT&Z100?", "111/2"}, {"AT&Z219=222", "AT&Z219?", "222"}, {"AT#ZA333/4", "AT#ZA?", "333/4"},
        {"AT#ZB555", "AT#ZB?", "555"},          {"AT#Z666/7", "AT#Z?", "666/7"},    {"AT$Z0=777/8", "AT$Z0?", "777/8"},
        {"AT$Z2=888", "AT$Z2?", "888"},         {"AT$Y1=999", "AT$Y1?", "999"},
    };
    const Change reset[] = {
        {"AT$A1=2", "AT$A1?", "2"},   {"AT$B3=1", "AT$B3?", "1"},        {"ATC27", "ATC2?", "7"},
        {"AT&D9", "AT&D?", "9"},      {"AT\\T2/1*7", "AT\\T2/1*?", "7"}, {"AT$N9=9", "AT$N9", "9"},
        {"AT$M6=99", "AT$M6?", "99"}, {"AT$D8=8", "AT$D8?", "8"},        {"AT$Z5=4", "AT$Z5?", "4"},
        {"AT&H1=7", "AT&H1?", "7"},
    };
    // A default adapter after its own AT&F supplies the factory values, so the test does not have
    // to spell them out.
    AdapterModel fresh;
    ASSERT_TRUE(fresh.Execute("AT&F"));
    // Echo and word codes start switched off, since both are on after the reset and the change
    // would otherwise not show.
    AdapterModel adapter(With(false, false));
    for (const Change& c : kept) ASSERT_TRUE(adapter.Execute(c.set)) << c.set;
    for (const Change& c : reset) ASSERT_TRUE(adapter.Execute(c.set)) << c.set;

    // Acknowledged in word form; this line keeps the echo setting it came in with.
    EXPECT_EQ(adapter.Receive("AT&F\r"), "\r\nOK\r\n");
    EXPECT_TRUE(adapter.EchoOn());
    EXPECT_TRUE(adapter.WordCodes());
    for (const Change& c : kept) EXPECT_EQ(adapter.Value(c.query), c.value) << c.set;
    for (const Change& c : reset) {
        EXPECT_EQ(adapter.Value(c.query), fresh.Value(c.query)) << c.set;
        // Guards the table itself: if a row set the factory value, a reset that did nothing would
        // still pass.
        EXPECT_NE(adapter.Value(c.query), c.value) << c.set;
    }
}

TEST(AdapterModel, StoreCopiesTheWorkingSettings) {
    AdapterModel adapter;
    // There are two sets of settings: a command changes the working one, and the stored one
    // follows only on AT$S.
    const std::string original = adapter.StoredValue("AT$A1?");
    ASSERT_TRUE(adapter.Execute("AT$A1=2"));
    EXPECT_EQ(adapter.StoredValue("AT$A1?"), original);
    ASSERT_TRUE(adapter.Execute("AT$S"));
    EXPECT_EQ(adapter.StoredValue("AT$A1?"), "2");
}

TEST(AdapterModel, Firmware12CommandsNeedVersion120) {
    const std::vector<std::string> gated = {"AT$M1?",    "AT$M7=40", "AT$D5?",  "AT$D8=2", "AT$Z5?",
                                            "AT$Z1=1/2", "AT$Z2?",   "AT$Y0=#", "AT$Y2?"};
    // V1.19 is just below the limit, and V0.00 is the version that an incomplete download leaves
    // behind.
    for (const char* version : {"ROM Version V1.10", "ROM Version V1.19", "ROM Version V0.00"}) {
        AdapterOptions options;
        options.version = version;
        AdapterModel adapter(options);
        for (const auto& c : gated) EXPECT_FALSE(adapter.Execute(c)) << version << " " << c;
        // An ungated command still works, so the refusals above come from the version and not from
        // an adapter that refuses everything.
        EXPECT_TRUE(adapter.Execute("AT$A1=1")) << version;
        EXPECT_EQ(adapter.Receive("ATI3\r"), std::string("ATI3\r\r\nATI3 = ") + version + "\r\n\r\nOK\r\n");
    }
    AdapterOptions old;
    old.version = "ROM Version V1.10";
    AdapterModel adapter(old);
    // The version is looked at when a command runs, not fixed at construction: the same list is
    // accepted as soon as it changes.
    adapter.SetVersion("ROM Version V1.20");
    for (const auto& c : gated) EXPECT_TRUE(adapter.Execute(c)) << c;
}

TEST(AdapterModel, FaultsHitTheirLine) {
    struct Case {
        AdapterOptions options;
        std::string secondAnswer;
        bool hungUp;
        bool streaming;
    };
    // Builds options with a single fault set, so that each row shows just what differs from the
    // defaults.
    auto with = [](auto set) {
        AdapterOptions o;
        set(o);
        return o;
    };
    const Case cases[] = {
        {with([](AdapterOptions& o) { o.errorAt = 2; }), "AT$S\r\r\nERROR\r\n", false, false},
        {with([](AdapterOptions& o) { o.errorOn = "AT$S"; }), "AT$S\r\r\nERROR\r\n", false, false},
        {with([](AdapterOptions& o) { o.silentAt = 2; }), "", false, false},
        {with([](AdapterOptions& o) { o.silentOn = "AT$S"; }), "", false, false},
        {with([](AdapterOptions& o) { o.hangupAt = 2; }), "", true, false},
        {with([](AdapterOptions& o) { o.endlessAt = 2; }), "AT$S\r", false, true},
        {with([](AdapterOptions& o) { o.unframedErrorAt = 2; }), "AT$S\rERROR\r\n", false, false},
        {with([](AdapterOptions& o) { o.infoLineAt = 2; }), "AT$S\r\r\nAT$S = \r\n\r\nOK\r\n", false, false},
    };
    // The options ending in At count command lines from 1, so 2 means the AT$S below, after a
    // plain AT. Those ending in On name the command text and hit the same line here. A silent line
    // loses its echo as well as its answer.
    for (const Case& c : cases) {
        AdapterModel adapter(c.options);
        EXPECT_EQ(adapter.Receive("AT\r"), "AT\r\r\nOK\r\n");
        EXPECT_EQ(adapter.Receive("AT$S\r"), c.secondAnswer);
        EXPECT_EQ(adapter.HungUp(), c.hungUp);
        EXPECT_EQ(adapter.Streaming(), c.streaming);
        // A third line tells passing faults from lasting ones: after a hang-up or an endless
        // answer the model stays mute, after the others it answers normally.
        const std::string third = adapter.Receive("AT\r");
        if (c.hungUp || c.streaming) {
            EXPECT_EQ(third, "") << "nothing more is answered";
        } else {
            EXPECT_EQ(third, "AT\r\r\nOK\r\n") << "the fault hit only its own line";
        }
    }
}

// The two answers the utility must cope with: an error code it does not
// recognise, and a success that is not a bare acknowledgement.
TEST(AdapterModel, UnframedErrorsAndInfoLinesInEveryForm) {
    struct Case {
        bool echo;
        bool words;
        const char* line;
        const char* answer;
        std::optional<bool> judged;
    };
    // An unframed error lacks the CR LF in front of its code. That is enough for FinalResultCode
    // to find no code at all, so the expected judgement is nullopt, which is different from false
    // for a recognised error.
    const Case unframed[] = {
        {true, false, "AT$S", "AT$S\r4\r", std::nullopt},
        {false, false, "AT$S", "4\r", std::nullopt},
        {true, true, "AT$S", "AT$S\rERROR\r\n", std::nullopt},
        {false, true, "AT$S", "ERROR\r\n", std::nullopt},
    };
    for (const Case& c : unframed) {
        AdapterOptions options = With(c.echo, c.words);
        options.unframedErrorOn = c.line;
        AdapterModel adapter(options);
        const std::string answer = adapter.Receive(std::string(c.line) + "\r");
        EXPECT_EQ(answer, c.answer) << "echo " << c.echo << " words " << c.words;
        EXPECT_EQ(FinalResultCode(answer), c.judged) << answer;
    }
    // The information line repeats the command split at its equals sign, so ATC11, which has none,
    // shows an empty value. It comes before an error too: 7x is shown and then refused, and the
    // judgement is false.
    const Case withInfo[] = {
        {true, true, "AT$A1=2", "AT$A1=2\r\r\nAT$A1 = 2\r\n\r\nOK\r\n", true},
        {true, false, "AT$A1=2", "AT$A1=2\r\r\nAT$A1 = 2\r\n0\r", true},
        {false, true, "AT$A1=2", "\r\nAT$A1 = 2\r\n\r\nOK\r\n", true},
        {false, false, "AT$A1=2", "\r\nAT$A1 = 2\r\n0\r", true},
        {false, true, "ATC11", "\r\nATC11 = \r\n\r\nOK\r\n", true},
        {false, true, "AT$A1=7x", "\r\nAT$A1 = 7x\r\n\r\nERROR\r\n", false},
    };
    for (const Case& c : withInfo) {
        AdapterOptions options = With(c.echo, c.words);
        options.infoLineOn = c.line;
        AdapterModel adapter(options);
        const std::string answer = adapter.Receive(std::string(c.line) + "\r");
        EXPECT_EQ(answer, c.answer) << c.line << " echo " << c.echo << " words " << c.words;
        EXPECT_EQ(FinalResultCode(answer), c.judged) << answer;
    }
    AdapterOptions options;
    options.infoLineOn = "AT$A1=2";
    AdapterModel adapter(options);
    adapter.Receive("AT$A1=2\r");
    EXPECT_EQ(adapter.Value("AT$A1?"), "2") << "the command is carried out all the same";
}

TEST(AdapterModel, TheEndlessAnswerNeverFormsAFinalCode) {
    // Both code forms are tried because a digit code is only a character and a CR, which running
    // text could form far more easily than a framed word.
    for (const bool words : {true, false}) {
        AdapterOptions options = With(true, words);
        options.endlessAt = 1;
        AdapterModel adapter(options);
        std::string text = adapter.Receive("AT$N0\r");
        for (int chunk = 0; chunk < 5; ++chunk) {
            const std::string more = adapter.NextStreamChunk();
            ASSERT_FALSE(more.empty());
            // The text grows byte by byte across chunks, since a code could be split between two
            // of them. Checking at each CR or LF is enough because both code forms end in one.
            for (const char byte : more) {
                text += byte;
                if (byte == '\r' || byte == '\n') {
                    // No ending the utility recognises may ever form.
                    ASSERT_FALSE(FinalResultCode(text).has_value()) << text;
                }
            }
        }
        EXPECT_TRUE(adapter.Streaming());
    }
}

TEST(AdapterModel, WrongSpeedIsNotHeard) {
    AdapterOptions options;
    options.answerSpeed = 230400;
    options.errorAt = 2;
    AdapterModel adapter(options);
    EXPECT_EQ(adapter.Receive("AT\r", 9600), "");
    // Heard, but without a CR it is only the start of a line. The bytes at the wrong speed then
    // discard it, so the ATI4 that follows is read as a line of its own.
    EXPECT_EQ(adapter.Receive("AT$", 230400), "");
    EXPECT_EQ(adapter.Receive("S\r", 115200), "") << "noise spoils the half line";
    EXPECT_EQ(adapter.Receive("ATI4\r", 230400), "ATI4\r\r\nATI4 = TORVA ISDN TA\r\n\r\nOK\r\n");
    EXPECT_EQ(adapter.Receive("AT\r", 0), "AT\r\r\nERROR\r\n") << "an unknown speed counts as right";
    EXPECT_EQ(adapter.CommandLog(), (std::vector<std::string>{"ATI4", "AT"}));
}

}  // namespace
}  // namespace torva::emulator
