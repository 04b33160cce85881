#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/SettingCatalogue.h"
#include "screens/ScreenTables.h"

namespace torva::cli {
namespace {

// Every row of every settings screen is reachable by name, and no name
// stands for a row the screens do not have: a row added to a table without
// a name fails here.
TEST(TorvactlNames, EveryRowOfEveryScreenHasAName) {
    std::map<std::string, std::multiset<std::string>> named;
    for (const SettingDefinition& s : SettingCatalogue())
        for (const Binding* row : s.rows) named[s.screen].insert(row->field);

    for (const std::string& screen : SettingsScreenNames()) {
        const ScreenTable table = *ScreenTableOf(screen);
        std::set<std::string> rows;
        for (const Binding& row : table.rows) rows.insert(row.field);
        const std::multiset<std::string>& names = named[screen];
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), rows) << screen;
        // An address row carries two names, every other row one.
        for (const Binding& row : table.rows)
            EXPECT_EQ(names.count(row.field), row.kind == BindingKind::AddressPair ? 2u : 1u) << row.field;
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
