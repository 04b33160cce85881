#include <array>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "settings/ReadAllSettings.h"
#include "support/ModelLink.h"
#include "support/ScriptedLink.h"

namespace torva::testing {
namespace {

std::vector<std::string> ExpectedQueries(bool extended) {
    std::vector<std::string> queries = {"ATI3", "ATI4", "AT$D2?", "AT$D3?", "AT$N0", "AT&D?", "AT&H1?", "AT&H2?"};
    for (const char* port : {"1", "2"})
        for (const char* entry : {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09",
                                  "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"})
            queries.push_back(std::string("AT&Z") + port + entry + "?");
    for (const char* port : {"A", "B"})
        for (const char* setting : {"1", "3", "5", "6", "8"})
            queries.push_back(std::string("AT$") + port + setting + "?");
    for (const char* query : {"ATC0?", "ATC1?", "ATC2?", "AT#ZA?", "AT#ZB?", "AT#Z?", "AT\\T1/2*?", "AT\\T2/2*?",
                              "AT\\T1/1*?", "AT\\T2/1*?"})
        queries.push_back(query);
    if (extended) {
        for (const char* query :
             {"AT$M1?", "AT$M2?", "AT$M3?", "AT$M4?", "AT$M5?", "AT$M6?", "AT$M7?", "AT$D5?", "AT$D6?", "AT$D7?",
              "AT$D8?", "AT$Z5?", "AT$Z0?", "AT$Z1?", "AT$Z2?", "AT$Y0?", "AT$Y1?", "AT$Y2?"})
            queries.push_back(query);
    }
    return queries;
}

// Settings as an earlier read or a screen left them: every field differs
// from what the adapter reports, so a field the read reaches shows it.
DeviceSettings OldSettings() {
    DeviceSettings old;
    old.InfoText = {"", "", "", "old", "old"};
    old.IdleMinutes = old.ErControl = 99;
    old.DataGlobalIncoming = old.DataNoSubaddrIncoming = 99;
    for (int p = 1; p <= 2; ++p) {
        old.TelVolume[p] = old.TelClass[p] = old.TelIdentIncoming[p] = old.TelGlobalIncoming[p] = 99;
        old.TelNoSubaddrIncoming[p] = old.TelRingSignal[p] = old.TelCallWaiting[p] = old.TelCallReject[p] = 99;
        for (auto& entry : old.SpeedDial[p]) entry = {"999", "9"};
    }
    for (int i = 0; i < 3; ++i) {
        old.CallerIdNotify[i] = 99;
        old.SelfAddress[i] = "999";
        old.SelfSubaddress[i] = "9";
    }
    old.BacpOn = old.ResourceBod = old.ThroughputBod = old.LinkAddSeconds = old.LinkDropSeconds = 99;
    old.LinkAddPercent = old.LinkDropPercent = old.PowerFailRing = old.PriorityPort = old.CallForward = 99;
    old.ThreeWayCall = old.TransferInCall = old.TalkerSwitchSeconds = old.ForwardAnnounce = 99;
    for (int e = 1; e <= 3; ++e) {
        old.ForwardSource[e] = {"999", "9"};
        old.ForwardTarget[e] = "999";
    }
    return old;
}

emulator::AdapterOptions Options(void (*adjust)(emulator::AdapterOptions&)) {
    emulator::AdapterOptions options;
    adjust(options);
    return options;
}

std::int16_t Number(emulator::AdapterModel& adapter, const std::string& query) {
    return static_cast<std::int16_t>(std::stoi(adapter.Value(query)));
}

// Every entry its own address and subaddress; some without a subaddress and
// one empty, so each form of the address split is read. The own addresses
// and forwarding entries below mix the forms too.
const std::array<AddressEntry, kSpeedDialEntries>& DistinctSpeedDial(int port) {
    static const std::array<AddressEntry, kSpeedDialEntries> tel1 = {{
        {"061007777", "100"}, {"061017777", "101"}, {"061027777", "102"}, {"061037777", "103"}, {"061047777", ""},
        {"061057777", "105"}, {"061067777", "106"}, {"061077777", "107"}, {"061087777", "108"}, {"061097777", ""},
        {"061107777", "110"}, {"061117777", "111"}, {"061127777", "112"}, {"061137777", "113"}, {"061147777", ""},
        {"061157777", "115"}, {"061167777", "116"}, {"061177777", "117"}, {"061187777", "118"}, {"061197777", "119"},
    }};
    static const std::array<AddressEntry, kSpeedDialEntries> tel2 = {{
        {"062007777", "200"}, {"062017777", "201"}, {"062027777", "202"}, {"062037777", "203"}, {"062047777", ""},
        {"062057777", "205"}, {"062067777", "206"}, {"062077777", "207"}, {"062087777", "208"}, {"062097777", ""},
        {"062107777", "210"}, {"062117777", "211"}, {"062127777", "212"}, {"062137777", "213"}, {"062147777", ""},
        {"062157777", "215"}, {"062167777", "216"}, {"062177777", "217"}, {"062187777", "218"}, {"", ""},
    }};
    return port == 1 ? tel1 : tel2;
}

// An adapter in which no two settings that a read could confuse hold the
// same value: neighbouring commands, the two TEL ports, the port indices,
// the registers of one answer, the entries of a table. The read stores what
// the adapter answers without range checks, so the values are picked to
// differ, not to be choices a screen offers.
//
// The digit-cut settings are answered with two digits, of which the read
// keeps the first, so a read that took the whole value shows. That cut has
// ten values for twelve settings: the ten TEL ones differ, and the data
// port's two "AT$N0" registers share theirs with TelClass and
// TelIdentIncoming of TEL2, other commands. Neither matches the registers
// around them in their answer (N4 is 3, N7 0, N8 15).
// Below firmware 1.2 the adapter refuses the extended commands.
void GiveEverySettingItsOwnValue(emulator::AdapterModel& adapter, bool extended) {
    const char* const commands[] = {
        "AT$D2=12",        "AT$D3=13",
        "AT$N5=68",        "AT$N6=79",
        "AT$N9=46",        "AT&D14",
        "AT&H1=21",        "AT&H2=22",
        "AT$A1=18",        "AT$A3=29",
        "AT$A5=36",        "AT$A6=47",
        "AT$A8=58",        "AT$B1=69",
        "AT$B3=70",        "AT$B5=89",
        "AT$B6=93",        "AT$B8=0",
        "ATC030",          "ATC131",
        "ATC232",          "AT#ZA0451110001/501",
        "AT#ZB0451110002", "AT#Z0451110000/500",
        "AT\\T1/2*41",     "AT\\T2/2*42",
        "AT\\T1/1*51",     "AT\\T2/1*52",
    };
    const char* const extendedCommands[] = {
        "AT$M1=61",
        "AT$M2=62",
        "AT$M3=63",
        "AT$M4=64",
        "AT$M5=65",
        "AT$M6=66",
        "AT$M7=67",
        "AT$D5=75",
        "AT$D6=76",
        "AT$D7=77",
        "AT$D8=78",
        "AT$Z5=85",
        "AT$Z0=0462220000/600",
        "AT$Z1=0462220001/601",
        "AT$Z2=0462220002",
        "AT$Y0=0473330000",
        "AT$Y1=0473330001",
        "AT$Y2=#",
    };
    for (const char* command : commands) ASSERT_TRUE(adapter.Execute(command)) << command;
    for (int port = 1; port <= 2; ++port) {
        for (int entry = 0; entry < kSpeedDialEntries; ++entry) {
            const AddressEntry& e = DistinctSpeedDial(port)[static_cast<std::size_t>(entry)];
            const std::string argument = e.Address.empty()      ? "#"
                                         : e.Subaddress.empty() ? e.Address
                                                                : e.Address + "/" + e.Subaddress;
            const std::string command =
                "AT&Z" + std::to_string(port) + (entry < 10 ? "0" : "") + std::to_string(entry) + "=" + argument;
            ASSERT_TRUE(adapter.Execute(command)) << command;
        }
    }
    if (extended) {
        for (const char* command : extendedCommands) ASSERT_TRUE(adapter.Execute(command)) << command;
    }
}

struct Firmware {
    const char* name;
    const char* versionText;
    float version;
    bool extended;
};
void PrintTo(const Firmware& firmware, std::ostream* os) { *os << firmware.versionText; }

const char kDistinctProduct[] = "TORVA DISTINCT 8";

// The record after a read of the adapter above into OldSettings(), written
// out again by hand. Below firmware 1.2 the extended fields keep their old
// values.
DeviceSettings ExpectedAfterRead(const Firmware& firmware) {
    DeviceSettings s = OldSettings();
    s.InfoText[3] = firmware.versionText;
    s.InfoText[4] = kDistinctProduct;
    s.RomVersion = firmware.version;
    s.PowerFailRing = 12;
    s.PriorityPort = 13;
    s.DataGlobalIncoming = 6;
    s.DataNoSubaddrIncoming = 7;
    s.IdleMinutes = 46;
    s.ErControl = 14;
    s.TelVolume = {0, 21, 22};
    s.SpeedDial[1] = DistinctSpeedDial(1);
    s.SpeedDial[2] = DistinctSpeedDial(2);
    s.TelClass = {0, 1, 6};
    s.TelIdentIncoming = {0, 2, 7};
    s.TelGlobalIncoming = {0, 3, 8};
    s.TelNoSubaddrIncoming = {0, 4, 9};
    s.TelRingSignal = {0, 5, 0};
    s.CallerIdNotify = {30, 31, 32};
    s.SelfAddress = {"0451110000", "0451110001", "0451110002"};
    s.SelfSubaddress = {"500", "501", ""};
    s.TelCallWaiting = {0, 41, 42};
    s.TelCallReject = {0, 51, 52};
    if (!firmware.extended) return s;
    s.BacpOn = 61;
    s.ResourceBod = 62;
    s.ThroughputBod = 63;
    s.LinkAddSeconds = 64;
    s.LinkDropSeconds = 65;
    s.LinkAddPercent = 66;
    s.LinkDropPercent = 67;
    s.ThreeWayCall = 75;
    s.TransferInCall = 76;
    s.CallForward = 77;
    s.TalkerSwitchSeconds = 78;
    s.ForwardAnnounce = 85;
    s.ForwardSource = {AddressEntry{}, {"0462220000", "600"}, {"0462220001", "601"}, {"0462220002", ""}};
    s.ForwardTarget = {"", "0473330000", "0473330001", ""};
    return s;
}

template <typename Entries>
void ExpectSameEntries(const char* field, const Entries& actual, const Entries& expected) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].Address, expected[i].Address) << field << "[" << i << "]";
        EXPECT_EQ(actual[i].Subaddress, expected[i].Subaddress) << field << "[" << i << "]";
    }
}

// Field by field, so a failure names the field; then the whole record, which
// also catches a field this list leaves out.
void ExpectSameSettings(const DeviceSettings& actual, const DeviceSettings& expected) {
#define EXPECT_SAME_FIELD(field) EXPECT_EQ(actual.field, expected.field) << #field
    EXPECT_SAME_FIELD(InfoText);
    EXPECT_SAME_FIELD(IdleMinutes);
    EXPECT_SAME_FIELD(ErControl);
    EXPECT_SAME_FIELD(TelVolume);
    ExpectSameEntries("SpeedDial[1]", actual.SpeedDial[1], expected.SpeedDial[1]);
    ExpectSameEntries("SpeedDial[2]", actual.SpeedDial[2], expected.SpeedDial[2]);
    EXPECT_SAME_FIELD(TelClass);
    EXPECT_SAME_FIELD(TelIdentIncoming);
    EXPECT_SAME_FIELD(TelGlobalIncoming);
    EXPECT_SAME_FIELD(TelNoSubaddrIncoming);
    EXPECT_SAME_FIELD(TelRingSignal);
    EXPECT_SAME_FIELD(DataGlobalIncoming);
    EXPECT_SAME_FIELD(DataNoSubaddrIncoming);
    EXPECT_SAME_FIELD(CallerIdNotify);
    EXPECT_SAME_FIELD(SelfAddress);
    EXPECT_SAME_FIELD(SelfSubaddress);
    EXPECT_SAME_FIELD(TelCallWaiting);
    EXPECT_SAME_FIELD(TelCallReject);
    EXPECT_SAME_FIELD(BacpOn);
    EXPECT_SAME_FIELD(ResourceBod);
    EXPECT_SAME_FIELD(ThroughputBod);
    EXPECT_SAME_FIELD(LinkAddSeconds);
    EXPECT_SAME_FIELD(LinkDropSeconds);
    EXPECT_SAME_FIELD(LinkAddPercent);
    EXPECT_SAME_FIELD(LinkDropPercent);
    EXPECT_SAME_FIELD(PowerFailRing);
    EXPECT_SAME_FIELD(PriorityPort);
    EXPECT_SAME_FIELD(CallForward);
    EXPECT_SAME_FIELD(ThreeWayCall);
    EXPECT_SAME_FIELD(TransferInCall);
    EXPECT_SAME_FIELD(TalkerSwitchSeconds);
    EXPECT_SAME_FIELD(ForwardAnnounce);
    ExpectSameEntries("ForwardSource", actual.ForwardSource, expected.ForwardSource);
    EXPECT_SAME_FIELD(ForwardTarget);
    EXPECT_SAME_FIELD(RomVersion);
#undef EXPECT_SAME_FIELD
    EXPECT_TRUE(actual == expected) << "the records differ";
}

class WholeRead : public ::testing::TestWithParam<std::tuple<Firmware, bool, bool>> {};

TEST_P(WholeRead, EveryFieldHoldsItsOwnSetting) {
    const auto& [firmware, echo, words] = GetParam();
    emulator::AdapterOptions options;
    options.version = firmware.versionText;
    options.product = kDistinctProduct;
    options.echo = echo;
    options.wordCodes = words;
    ModelLink link(options);
    ASSERT_NO_FATAL_FAILURE(GiveEverySettingItsOwnValue(link.adapter, firmware.extended));

    DeviceSettings s = OldSettings();
    ASSERT_TRUE(ReadAllSettings(link.exchange, s));
    EXPECT_EQ(link.adapter.CommandLog(), ExpectedQueries(firmware.extended));
    EXPECT_EQ(link.adapter.CommandLog().size(), firmware.extended ? 86u : 68u);
    ExpectSameSettings(s, ExpectedAfterRead(firmware));
}

INSTANTIATE_TEST_SUITE_P(FirmwareAndAnswerForms, WholeRead,
                         ::testing::Combine(::testing::Values(Firmware{"V110", "ROM Version V1.10", 1.1f, false},
                                                              Firmware{"V120", "ROM Version V1.20", 1.2f, true}),
                                            ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_EchoOn" : "_EchoOff") +
                                    (std::get<2>(info.param) ? "_Words" : "_Digits");
                         });

TEST(ReadAllSettings, AFailedQueryEndsTheReadLeavingLaterFieldsAlone) {
    ModelLink link(Options([](auto& o) { o.errorOn = "AT$A6?"; }));
    DeviceSettings s = OldSettings();
    EXPECT_FALSE(ReadAllSettings(link.exchange, s));
    ASSERT_EQ(link.adapter.CommandLog().size(), 52u);
    EXPECT_EQ(link.adapter.CommandLog().back(), "AT$A6?");

    const DeviceSettings old = OldSettings();
    EXPECT_NE(s.SpeedDial[2][19], old.SpeedDial[2][19]);
    EXPECT_EQ(s.TelClass[1], Number(link.adapter, "AT$A1?"));
    EXPECT_EQ(s.TelIdentIncoming[1], Number(link.adapter, "AT$A3?"));
    EXPECT_EQ(s.TelGlobalIncoming[1], Number(link.adapter, "AT$A5?"));
    EXPECT_EQ(s.TelNoSubaddrIncoming[1], old.TelNoSubaddrIncoming[1]);
    EXPECT_EQ(s.TelRingSignal[1], old.TelRingSignal[1]);
    EXPECT_EQ(s.TelClass[2], old.TelClass[2]);
    EXPECT_EQ(s.CallerIdNotify, old.CallerIdNotify);
    EXPECT_EQ(s.SelfAddress, old.SelfAddress);
    EXPECT_EQ(s.TelCallReject, old.TelCallReject);
    EXPECT_EQ(s.BacpOn, old.BacpOn);
}

TEST(ReadAllSettings, AVersionTextWithoutVStopsBeforeTheProductQuery) {
    // "Version" itself holds a V; only a text with none stops the read.
    ModelLink link(Options([](auto& o) { o.version = "ROM version 1.20"; }));
    DeviceSettings s;
    s.RomVersion = 1.1f;
    EXPECT_FALSE(ReadAllSettings(link.exchange, s));
    EXPECT_EQ(link.adapter.CommandLog(), std::vector<std::string>{"ATI3"});
    EXPECT_EQ(s.InfoText[3], "ROM version 1.20");
    EXPECT_FLOAT_EQ(s.RomVersion, 1.1f);
}

// What ended a failed read, as torvactl reports it: the query, and how.
TEST(ReadAllSettings, AFailedReadNamesItsQueryAndHow) {
    struct Case {
        void (*adjust)(emulator::AdapterOptions&);
        const char* described;
    };
    const Case cases[] = {
        {[](auto& o) { o.errorOn = "AT&Z105?"; }, "ERROR to AT&Z105?"},
        {[](auto& o) { o.silentOn = "AT$M4?"; }, "no answer to AT$M4? within 10 s"},
        {[](auto& o) { o.version = "ROM version 1.20"; }, "no firmware version (no \"V\") in the answer to ATI3"},
    };
    for (const Case& c : cases) {
        ModelLink link(Options(c.adjust));
        DeviceSettings s;
        const auto failure = ReadAllSettingsOrFailure(link.exchange, s);
        ASSERT_TRUE(failure) << c.described;
        EXPECT_EQ(failure->Describe(), c.described);
        EXPECT_EQ(failure->query, link.adapter.CommandLog().back());
    }
}

// A port that fails is named with the system's reason, sending or reading.
TEST(ReadAllSettings, APortFailureIsDescribedWithItsReason) {
    const std::string second = ReadSteps().at(1).query;
    {
        ModelLink link;
        link.port.failWriteAfterBytes = 5;  // "ATI3" CR goes out, nothing after it
        DeviceSettings s;
        const auto failure = ReadAllSettingsOrFailure(link.exchange, s);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Describe(), "could not send " + second + ": the device went away (Input/output error)");
    }
    {
        ModelLink link(Options([](auto& o) { o.hangupAt = 2; }));
        DeviceSettings s;
        const auto failure = ReadAllSettingsOrFailure(link.exchange, s);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Describe(),
                  "the answer to " + second + " could not be read: the device went away (hung up)");
    }
}

TEST(ReadAllSettings, IdleMinutesOfOneOrTwoDigits) {
    // "AT$N9" ends its answer, so only a third digit tells this cut from
    // one that takes the rest of the answer.
    const std::pair<const char*, std::int16_t> answeredAndRead[] = {{"10", 10}, {"7", 7}, {"0", 0}, {"146", 14}};
    for (const auto& [minutes, read] : answeredAndRead) {
        ModelLink link;
        ASSERT_TRUE(link.adapter.Execute(std::string("AT$N9=") + minutes));
        DeviceSettings s;
        ASSERT_TRUE(ReadAllSettings(link.exchange, s));
        EXPECT_EQ(s.IdleMinutes, read) << minutes;
    }
}

// Scripted: an answer too short for its name and framing is a fault that
// ends the read, not a crash.
TEST(ReadAllSettings, AnAnswerTooShortForItsNameEndsTheRead) {
    ScriptedLink link;
    link.state.VerboseCodes = true;
    link.port.ScheduleInput(0.06, "\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n");
    link.port.ScheduleInput(0.5, "\r\nATI4\r\n\r\nOK\r\n");
    DeviceSettings s;
    EXPECT_FALSE(ReadAllSettings(link.exchange, s));
    EXPECT_EQ(s.InfoText[3], "ROM Version V1.20");
    EXPECT_EQ(s.InfoText[4], "");
}

}  // namespace
}  // namespace torva::testing
