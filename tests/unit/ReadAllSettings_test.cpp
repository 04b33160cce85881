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
        for (const char* setting : {"1", "3", "5", "6", "8"}) queries.push_back(std::string("AT$") + port + setting + "?");
    for (const char* query : {"ATC0?", "ATC1?", "ATC2?", "AT#ZA?", "AT#ZB?", "AT#Z?", "AT\\T1/2*?", "AT\\T2/2*?",
                              "AT\\T1/1*?", "AT\\T2/1*?"})
        queries.push_back(query);
    if (extended) {
        for (const char* query : {"AT$M1?", "AT$M2?", "AT$M3?", "AT$M4?", "AT$M5?", "AT$M6?", "AT$M7?", "AT$D5?",
                                  "AT$D6?", "AT$D7?", "AT$D8?", "AT$Z5?", "AT$Z0?", "AT$Z1?", "AT$Z2?", "AT$Y0?",
                                  "AT$Y1?", "AT$Y2?"})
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

TEST(ReadAllSettings, ReadsEverySettingInOrderFromFirmware120) {
    for (bool echo : {true, false}) {
        for (bool words : {true, false}) {
            emulator::AdapterOptions options;
            options.echo = echo;
            options.wordCodes = words;
            ModelLink link(options);
            link.adapter.Execute("AT&Z105=0312345678/12");
            link.adapter.Execute("AT#ZB0398765432");
            link.adapter.Execute("AT$Z1=0451112222/7");
            DeviceSettings s = OldSettings();
            ASSERT_TRUE(ReadAllSettings(link.exchange, s)) << echo << words;
            EXPECT_EQ(link.adapter.CommandLog(), ExpectedQueries(true));

            EXPECT_EQ(s.InfoText[3], "ROM Version V1.20");
            EXPECT_FLOAT_EQ(s.RomVersion, 1.2f);
            EXPECT_EQ(s.SpeedDial[1][5], (AddressEntry{"0312345678", "12"}));
            EXPECT_EQ(s.SelfAddress[2], "0398765432");
            EXPECT_EQ(s.SelfSubaddress[2], "");
            EXPECT_EQ(s.ForwardSource[2], (AddressEntry{"0451112222", "7"}));
            EXPECT_EQ(s.TelClass[2], Number(link.adapter, "AT$B1?"));
            EXPECT_EQ(s.TelCallReject[1], Number(link.adapter, "AT\\T1/1*?"));
            EXPECT_EQ(s.ErControl, Number(link.adapter, "AT&D?"));
            EXPECT_EQ(s.TalkerSwitchSeconds, Number(link.adapter, "AT$D8?"));
            EXPECT_EQ(s.LinkAddPercent, Number(link.adapter, "AT$M6?"));
            EXPECT_EQ(s.ForwardTarget[3], link.adapter.Value("AT$Y2?"));
        }
    }
}

TEST(ReadAllSettings, BelowFirmware120TheExtendedSettingsAreNeitherQueriedNorTouched) {
    ModelLink link(Options([](auto& o) { o.version = "ROM Version V1.10"; }));
    DeviceSettings s = OldSettings();
    ASSERT_TRUE(ReadAllSettings(link.exchange, s));
    EXPECT_EQ(link.adapter.CommandLog(), ExpectedQueries(false));
    EXPECT_EQ(link.adapter.CommandLog().size(), 68u);
    EXPECT_FLOAT_EQ(s.RomVersion, 1.1f);
    const DeviceSettings old = OldSettings();
    EXPECT_EQ(s.BacpOn, old.BacpOn);
    EXPECT_EQ(s.LinkDropPercent, old.LinkDropPercent);
    EXPECT_EQ(s.TalkerSwitchSeconds, old.TalkerSwitchSeconds);
    EXPECT_EQ(s.ForwardSource, old.ForwardSource);
    EXPECT_EQ(s.ForwardTarget, old.ForwardTarget);
    EXPECT_NE(s.PowerFailRing, old.PowerFailRing) << "not behind the firmware gate";
}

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

TEST(ReadAllSettings, IdleMinutesOfOneOrTwoDigits) {
    for (const char* minutes : {"10", "7", "0"}) {
        ModelLink link;
        ASSERT_TRUE(link.adapter.Execute(std::string("AT$N9=") + minutes));
        DeviceSettings s;
        ASSERT_TRUE(ReadAllSettings(link.exchange, s));
        EXPECT_EQ(s.IdleMinutes, std::stoi(minutes));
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
