#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/CliFailure.h"
#include "cli/SettingCatalogue.h"
#include "cli/SettingChanges.h"
#include "cli/SettingValues.h"
#include "screens/ScreenTables.h"

namespace torva::cli {
namespace {

// Every row of every settings screen is reachable by name, and no name
// stands for a row the screens do not have: a row added to a table without
// a name fails here.
TEST(TorvactlNames, EveryRowOfEveryScreenHasAName) {
    std::map<WindowId, std::multiset<const SettingRegister*>> named;
    for (const SettingDefinition& s : SettingCatalogue())
        for (const Binding* row : s.rows) named[s.screen].insert(row->setting);

    for (WindowId screen : SettingsScreens()) {
        const ScreenTable table = *ScreenTableOf(screen);
        std::set<const SettingRegister*> rows;
        for (const Binding& row : table.rows) rows.insert(row.setting);
        const std::multiset<const SettingRegister*>& names = named[screen];
        EXPECT_EQ(std::set<const SettingRegister*>(names.begin(), names.end()), rows) << WindowName(screen);
        // An address row carries two names, every other row one.
        for (const Binding& row : table.rows)
            EXPECT_EQ(names.count(row.setting), row.kind == BindingKind::AddressPair ? 2u : 1u) << row.setting->query;
    }
}

TEST(TorvactlNames, NamesAreUniqueAndSelectableByGroup) {
    std::set<std::string> seen;
    for (const SettingDefinition& s : SettingCatalogue()) EXPECT_TRUE(seen.insert(s.name).second) << s.name;
    EXPECT_EQ(SelectSettings("speed-dial.tel2").size(), 40u);
    EXPECT_EQ(SelectSettings("forward.2").size(), 3u);
    EXPECT_TRUE(SelectSettings("speed-dial.tel2.0").empty());  // a group ends at a dot
}

struct WordCase {
    const char* name;
    SettingValue value;
    std::vector<std::string> commands;  // what the screens send for it, row by row
};

// Each word, and each switch with its inversion, stands for the adapter's
// own number: written and sent, then read back as the same word.
TEST(TorvactlNames, WordsStandForTheAdaptersNumbers) {
    const WordCase cases[] = {
        {"tel1.caller-id", "withhold", {"ATC10"}},
        {"tel1.caller-id", "notify", {"ATC11"}},
        {"tel1.caller-id", "subscription", {"ATC12"}},
        {"tel2.class", "phone", {"AT$B1=0"}},
        {"tel2.class", "fax", {"AT$B1=1"}},
        {"tel2.class", "none", {"AT$B1=2"}},
        {"tel1.volume", "low", {"AT&H1=0"}},
        {"tel1.volume", "standard", {"AT&H1=1"}},
        {"tel1.ring-signal", "signal-1", {"AT$A8=0"}},
        {"tel1.ring-signal", "signal-2", {"AT$A8=1"}},
        {"tel1.call-waiting", "off", {"AT\\T1/2*0"}},
        {"tel1.call-waiting", "emulated", {"AT\\T1/2*1"}},
        {"tel1.call-waiting", "network", {"AT\\T1/2*2"}},
        {"data.er-control", "always-on", {"AT&D0"}},
        {"data.er-control", "follow-pc", {"AT&D2"}},
        {"data.resource-bod", "off", {"AT$M2=0"}},
        {"data.resource-bod", "both", {"AT$M2=1"}},
        {"data.resource-bod", "outgoing", {"AT$M2=2"}},
        {"data.resource-bod", "incoming", {"AT$M2=3"}},
        {"data.throughput-bod", "off", {"AT$M1=0", "AT$M3=0"}},
        {"data.throughput-bod", "on", {"AT$M1=0", "AT$M3=1"}},
        {"data.throughput-bod", "on-bacp", {"AT$M1=1", "AT$M3=1"}},
        {"tel1.power-failure-ring", "buzzer", {"AT$D2=0"}},
        {"tel1.power-failure-ring", "ringer", {"AT$D2=1"}},
        {"tel.priority-port", "none", {"AT$D3=0"}},
        {"tel.priority-port", "tel1", {"AT$D3=1"}},
        {"forward.announcement", "none", {"AT$Z5=0"}},
        {"forward.announcement", "forwarding", {"AT$Z5=1"}},
        {"forward.announcement", "source-user-info", {"AT$Z5=2"}},
        {"forward.announcement", "all", {"AT$Z5=3"}},
        {"forward.announcement", "user-info", {"AT$Z5=4"}},
        {"tel1.reject-calls", true, {"AT\\T1/1*0"}},
        {"tel1.reject-calls", false, {"AT\\T1/1*1"}},
        {"tel2.accept-global-incoming", true, {"AT$B5=0"}},
        {"data.accept-without-subaddress", true, {"AT$N6=0"}},
        {"tel1.distinctive-incoming", true, {"AT$A3=1"}},
        {"tel.three-way-call", true, {"AT$D5=1"}},
    };
    for (const WordCase& c : cases) {
        const SettingDefinition* setting = FindSetting(c.name);
        ASSERT_NE(setting, nullptr) << c.name;
        DeviceSettings settings;
        setting->write(settings, c.value);
        std::vector<std::string> sent;
        for (const Binding* row : setting->rows) sent.push_back(row->Command(settings));
        const std::string shown = c.name + (" = " + FormatValue(c.value));
        EXPECT_EQ(sent, c.commands) << shown;
        EXPECT_EQ(setting->read(settings), c.value) << shown;
    }
}

}  // namespace
}  // namespace torva::cli

namespace torva::cli {
namespace {

// What a user gives is held to the screens' lists, ranges and lengths; a
// backup holds what the adapter reported, which may lie outside them.
TEST(TorvactlNames, ABackupTakesWhatTheAdapterReportedAUserWhatTheScreenOffers) {
    struct Case {
        const char* name;
        SettingValue value;
        bool typed, stored;
    };
    const Case cases[] = {
        {"data.link-add-seconds", 15L, false, true},
        {"data.link-add-seconds", 20L, true, true},
        {"data.idle-minutes", 11L, false, true},
        {"tel1.own-address", std::string(40, '3'), false, true},
        {"tel1.own-subaddress", std::string(19, '4'), true, true},
        {"tel1.own-address", std::string("03\rATZ\r12"), false, false},
        {"forward.1.target", std::string("12A"), false, false},
        {"tel1.class", 7L, true, true},    // no word for it: the adapter's own number
        {"tel1.class", 1L, false, false},  // a value with a word is given as the word
        {"data.throughput-bod", 1L, false, true},  // a pair reads as its number when the companion has no word
        // The adapter's own number, of every kind that takes one, only as far
        // as the record's 16-bit field holds it.
        {"tel1.class", 32767L, true, true},
        {"tel1.class", 32768L, false, false},
        {"tel1.class", -32768L, true, true},
        {"tel1.class", -32769L, false, false},
        {"tel1.reject-calls", 32767L, true, true},
        {"tel1.reject-calls", -32769L, false, false},
        {"data.throughput-bod", 32767L, true, true},
        {"data.throughput-bod", 32768L, false, false},
        {"data.throughput-bod", -32768L, true, true},
        {"data.throughput-bod", -32769L, false, false},
        {"data.link-add-seconds", 32767L, false, true},
        {"data.link-add-seconds", 32768L, false, false},
        {"data.link-add-seconds", -32768L, false, true},
        {"data.link-add-seconds", -32769L, false, false},
    };
    for (const Case& c : cases) {
        const SettingDefinition* setting = FindSetting(c.name);
        ASSERT_NE(setting, nullptr) << c.name;
        std::string error;
        EXPECT_EQ(CheckValue(*setting, c.value, error), c.typed) << c.name << " " << FormatValue(c.value);
        EXPECT_EQ(CheckStoredValue(*setting, c.value, error), c.stored) << c.name << " " << FormatValue(c.value);
    }
}

struct WireCase {
    void (*adapterHolds)(DeviceSettings&);
    const char* name;
    SettingValue value;
    const char* refusal;  // empty: sent
    const char* command;
};

// A value that goes out with the one a user sets (the other half of a pair,
// BACP with the throughput choice) comes from the adapter's answer, and may
// hold anything: it goes on the wire only in its argument's form, and is
// otherwise refused naming its setting before anything is sent.
TEST(TorvactlChanges, OnlyWhatTheArgumentFormAllowsGoesOnTheWire) {
    const WireCase cases[] = {
        {[](DeviceSettings& s) { s.SelfAddress[1] = "03\rATZ\r12"; }, "tel1.own-subaddress", std::string("5"),
         "tel1.own-address holds '03\\rATZ\\r12', which cannot be sent: only digits can; nothing sent", ""},
        {[](DeviceSettings& s) { s.SpeedDial[2][5].Subaddress = "1/2"; }, "speed-dial.tel2.05.address",
         std::string("0311"), "speed-dial.tel2.05.subaddress holds '1/2'", ""},
        {[](DeviceSettings& s) { s.BacpOn = -5; }, "data.throughput-bod", std::string("off"),
         "data.throughput-bod holds '0/-5'", ""},
        // Lengths bind what a user types, not what the adapter reported.
        {[](DeviceSettings& s) { s.SelfAddress[1] = std::string(40, '3'); }, "tel1.own-subaddress", std::string("5"),
         "", "AT#ZA3333333333333333333333333333333333333333/5"},
        {[](DeviceSettings& s) { s.BacpOn = -5; }, "data.throughput-bod", std::string("on"), "", "AT$M3=1"},
    };
    for (const WireCase& c : cases) {
        DeviceSettings current;
        current.RomVersion = 1.2f;
        c.adapterHolds(current);
        const SettingDefinition* setting = FindSetting(c.name);
        ASSERT_NE(setting, nullptr) << c.name;
        const DeviceSettings wanted = ApplyAssignments(current, {{setting, c.value}});
        try {
            const std::vector<PlannedCommand> plan = PlanCommands({setting}, wanted);
            EXPECT_STREQ(c.refusal, "") << c.name;
            EXPECT_EQ(plan.back().command, c.command) << c.name;
        } catch (const CliFailure& failure) {
            EXPECT_EQ(failure.Status(), kBadUsage);
            EXPECT_NE(std::string(failure.what()).find(c.refusal), std::string::npos) << failure.what();
            EXPECT_STRNE(c.refusal, "") << failure.what();
        }
    }
}

}  // namespace
}  // namespace torva::cli
