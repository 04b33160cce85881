#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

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

}  // namespace
}  // namespace torva::cli
