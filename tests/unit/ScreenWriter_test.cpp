/*
 * Drives each settings screen's table through the whole round trip: LoadScreen fills fake controls
 * from a record, WriteScreenSettings turns them back into commands on a ModelLink, and the command
 * log and the record are compared with expected values. ScreenValues is what the controls show and
 * EarlierValues is the record about to be overwritten, so a field's text tells whether its row was
 * copied. The parameterised tests run once per entry of kTables and rely on its commands standing
 * in row order. The remaining tests cover single cases in loading, writing and input checking that
 * the shared values do not reach.
 */
#include <gtest/gtest.h>

#include <functional>

#include "screens/InputCheck.h"
#include "screens/ScreenLoad.h"
#include "screens/ScreenTables.h"
#include "screens/ScreenWriter.h"
#include "support/ModelLink.h"
#include "support/ScreenFakeControls.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// What the screens show: every field a value its control can show.
DeviceSettings ScreenValues() {
    DeviceSettings s;
    s.RomVersion = 1.2f;
    // Element i of this array goes out as ATCi, here ATC02, ATC11 and ATC20. In the Tel arrays
    // below, elements 1 and 2 are the ports sent with the letters A and B. Those two differ in
    // each array, so a table that reads the wrong port shows up in the commands.
    s.CallerIdNotify = {2, 1, 0};
    s.TelNoSubaddrIncoming = {0, 1, 0};
    s.DataNoSubaddrIncoming = 1;
    s.TelGlobalIncoming = {0, 0, 1};
    s.DataGlobalIncoming = 0;
    s.TelClass = {0, 2, 1};
    s.TelIdentIncoming = {0, 1, 0};
    s.TelVolume = {0, 0, 1};
    s.TelRingSignal = {0, 0, 1};
    s.TelCallWaiting = {0, 1, 2};
    s.TelCallReject = {0, 1, 0};
    // Element 0 goes out on the Data_1 screen as AT#Z0312/5, elements 1 and 2 as AT#ZA123/45 and
    // AT#ZB/67. The last one covers a subaddress without an address, which is sent with nothing
    // before the slash.
    s.SelfAddress = {"0312", "123", ""};
    s.SelfSubaddress = {"5", "45", "67"};
    s.PowerFailRing = s.PriorityPort = s.ThreeWayCall = s.CallForward = 1;
    s.TransferInCall = 0;
    s.TalkerSwitchSeconds = 4;
    s.ForwardAnnounce = 3;
    // The commands number these from 0 but use elements 1 to 3: element 1 gives AT$Y0=789, the
    // empty element 2 gives AT$Y1=#, element 3 gives AT$Y2=456. ForwardSource is shifted the same
    // way, with element 2 sent as AT$Z1=111/22.
    s.ForwardTarget = {"", "789", "", "456"};
    s.ForwardSource = {AddressEntry{}, AddressEntry{}, AddressEntry{"111", "22"}, AddressEntry{"333", ""}};
    s.IdleMinutes = 10;
    s.ErControl = 0;
    s.BacpOn = s.ThroughputBod = 1;
    s.ResourceBod = 3;
    s.LinkAddSeconds = 60;
    s.LinkDropSeconds = 20;
    s.LinkAddPercent = 90;
    s.LinkDropPercent = 10;
    // Gives the entries three shapes: address with subaddress at every third entry (port 1, entry
    // 3 is 1003 and 3), address alone (port 2, entry 4 is 2004), and nothing at entry 19.
    // SpeedDialCommands expects exactly these shapes, so the two must change together.
    for (int port = 1; port <= 2; ++port)
        for (int entry = 0; entry < kSpeedDialEntries; ++entry)
            s.SpeedDial[port][entry] = entry == 19 ? AddressEntry{}
                                                   : AddressEntry{std::to_string(port * 1000 + entry),
                                                                  entry % 3 == 0 ? std::to_string(entry) : ""};
    return s;
}

// The record as an earlier read left it: every field differs from the
// screen, and no number has a control that shows it.
DeviceSettings EarlierValues() {
    DeviceSettings s;
    // The version stays that of the screen, because the writer leaves out gated rows when the
    // record holds an older one.
    s.RomVersion = 1.2f;
    // A field missing from these lists would keep its default, which may equal the screen's value
    // and so hide a row that was never copied.
    for (std::int16_t* n : {&s.IdleMinutes, &s.ErControl, &s.DataGlobalIncoming, &s.DataNoSubaddrIncoming, &s.BacpOn,
                            &s.ResourceBod, &s.ThroughputBod, &s.LinkAddSeconds, &s.LinkDropSeconds, &s.LinkAddPercent,
                            &s.LinkDropPercent, &s.PowerFailRing, &s.PriorityPort, &s.CallForward, &s.ThreeWayCall,
                            &s.TransferInCall, &s.TalkerSwitchSeconds, &s.ForwardAnnounce})
        *n = 7;
    for (auto* array : {&s.TelVolume, &s.TelClass, &s.TelIdentIncoming, &s.TelGlobalIncoming, &s.TelNoSubaddrIncoming,
                        &s.TelRingSignal, &s.TelCallWaiting, &s.TelCallReject})
        array->fill(7);
    s.CallerIdNotify.fill(7);
    s.SelfAddress.fill("999");
    s.SelfSubaddress.fill("88");
    s.ForwardTarget.fill("999");
    s.ForwardSource.fill({"999", "88"});
    for (auto& port : s.SpeedDial) port.fill({"999", "88"});
    return s;
}

// A row's field as text, both halves of an address pair included.
std::string FieldOf(const Binding& row, DeviceSettings& s) {
    // The accessor to call depends on the row's kind, since a register is read as text, as text
    // with a subaddress, or as a number.
    switch (row.kind) {
        case BindingKind::DigitText: return row.setting->text(s);
        // The separator keeps the halves apart: 12 with 3 and 1 with 23 would otherwise compare
        // equal.
        case BindingKind::AddressPair: return row.setting->text(s) + "|" + row.setting->subaddress(s);
        default: return std::to_string(row.setting->number(s));
    }
}

// Builds the expected commands from the record without using Binding::Command, so an error there
// cannot cancel itself out in the comparison.
Lines SpeedDialCommands(int port) {
    Lines lines;
    const DeviceSettings s = ScreenValues();
    for (int entry = 0; entry < kSpeedDialEntries; ++entry) {
        const AddressEntry& e = s.SpeedDial[port][entry];
        // The entry number always has two digits. Port 1 gives AT&Z100=1000/0 for entry 0,
        // AT&Z101=1001 for entry 1 and AT&Z119=# for the empty entry 19.
        lines.push_back("AT&Z" + std::to_string(port) + (entry < 10 ? "0" : "") + std::to_string(entry) + "=" +
                        (entry == 19 ? "#" : e.Address + (e.Subaddress.empty() ? "" : "/" + e.Subaddress)));
    }
    return lines;
}

struct TableCase {
    const char* screen;
    WindowId window;
    // A function, so that the table is built when a fixture is constructed and not while kTables
    // is being initialised.
    std::function<ScreenTable()> table;
    // One command per row, in row order; the tests use the same index for both.
    Lines commands;  // for ScreenValues()
    // How many rows at the front of the table are sent whatever the firmware. The gated rows must
    // all follow them, since the firmware test expects exactly this many commands from the start
    // of the list.
    std::size_t ungatedRows;
};

// GoogleTest finds this by argument-dependent lookup and prints the screen's name for a failing
// parameter instead of its raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.screen; }

const TableCase kTables[] = {
    {"CommDat",
     WindowId::CommDat,
     PortCommonTable,
     {"ATC02", "ATC11", "ATC20", "AT$A6=1", "AT$B6=0", "AT$N6=1", "AT$A5=0", "AT$B5=1", "AT$N5=0"},
     9},
    {"Ana_A",
     WindowId::Ana_A,
     [] { return TelPortTable(1); },
     {"AT$A1=2", "AT$A3=1", "AT&H1=0", "AT$A8=0", "AT\\T1/2*1", "AT\\T1/1*1", "AT#ZA123/45"},
     7},
    {"Ana_B",
     WindowId::Ana_B,
     [] { return TelPortTable(2); },
     {"AT$B1=1", "AT$B3=0", "AT&H2=1", "AT$B8=1", "AT\\T2/2*2", "AT\\T2/1*0", "AT#ZB/67"},
     7},
    {"TEL12Comm",
     WindowId::TEL12Comm,
     TelCommonTable,
     {"AT$D2=1", "AT$D3=1", "AT$D5=1", "AT$D6=0", "AT$D8=4", "AT$D7=1", "AT$Z5=3", "AT$Y0=789", "AT$Y1=#", "AT$Y2=456",
      "AT$Z0=#", "AT$Z1=111/22", "AT$Z2=333"},
     2},
    {"Data_1",
     WindowId::Data_1,
     DataPortTable,
     {"AT$N9=10", "AT&D0", "AT#Z0312/5", "AT$M1=1", "AT$M3=1", "AT$M2=3", "AT$M4=60", "AT$M5=20", "AT$M6=90",
      "AT$M7=10"},
     3},
    {"Tan_A", WindowId::Tan_A, [] { return SpeedDialTable(1); }, SpeedDialCommands(1), 20},
    {"Tan_B", WindowId::Tan_B, [] { return SpeedDialTable(2); }, SpeedDialCommands(2), 20},
};

class ScreenWriter : public ::testing::TestWithParam<TableCase> {
protected:
    // The controls as Load leaves them for the screen's values.
    FakeControls ShowingScreenValues() {
        FakeControls controls;
        LoadScreen(table, ScreenValues(), controls);
        return controls;
    }

    // The rows whose values are in the record once command k (from 1) is
    // under way: those up to k and the rest of k's up-front group.
    std::size_t CopiedRows(std::size_t k) const {
        // Row k itself always counts, because its value is copied before its command is sent, even
        // if that command then fails. If rows 1 and 2 (from 1) are the only up-front ones, k = 1
        // and k = 2 both give 2, and k = 3 gives 3.
        std::size_t end = k;
        // k - 1 is the index of command k's row, so k must be at least 1. Once that is tested, end
        // already points at the row after it.
        if (table.rows[k - 1].copiedUpFront)
            while (end < table.rows.size() && table.rows[end].copiedUpFront) ++end;
        return end;
    }

    ScreenTable table = GetParam().table();
};

TEST_P(ScreenWriter, SendsEveryRowInOrderAndKeepsTheScreenValues) {
    ModelLink link;
    DeviceSettings settings = EarlierValues();
    // Fatal on failure, as a write that stopped early would make every comparison below fail as
    // well.
    ASSERT_TRUE(WriteScreenSettings(table, ShowingScreenValues(), settings, link.exchange));
    EXPECT_EQ(link.adapter.CommandLog(), GetParam().commands);
    // FieldOf takes its record by non-const reference, hence a named copy.
    DeviceSettings screen = ScreenValues();
    for (const Binding& row : table.rows) EXPECT_EQ(FieldOf(row, settings), FieldOf(row, screen)) << row.setting->query;
    // Each row alone sends what the screen sends.
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        EXPECT_EQ(table.rows[i].Command(screen), GetParam().commands[i]);
}

TEST_P(ScreenWriter, StopsAtTheKthFailureWithLaterFieldsUnchanged) {
    for (std::size_t k = 1; k <= table.rows.size(); ++k) {
        SCOPED_TRACE(k);
        // A fresh link and record for each k, so that nothing copied in one round is still there
        // in the next.
        ModelLink link(FailingAt(static_cast<int>(k)));
        DeviceSettings settings = EarlierValues();
        EXPECT_FALSE(WriteScreenSettings(table, ShowingScreenValues(), settings, link.exchange));
        // The failed command is in the log too, so k lines are expected and not k - 1.
        EXPECT_EQ(link.adapter.CommandLog(), Lines(GetParam().commands.begin(), GetParam().commands.begin() + k));
        DeviceSettings screen = ScreenValues();
        DeviceSettings earlier = EarlierValues();
        for (std::size_t i = 0; i < table.rows.size(); ++i)
            EXPECT_EQ(FieldOf(table.rows[i], settings), FieldOf(table.rows[i], i < CopiedRows(k) ? screen : earlier))
                << table.rows[i].setting->query;
    }
}

TEST_P(ScreenWriter, CopiesEachControlJustBeforeItsCommand) {
    ModelLink link;
    DeviceSettings settings = EarlierValues();
    FakeControls controls = ShowingScreenValues();
    // Makes each read of a control carry the number of commands logged by then. That number is
    // compared with the one worked out from the table below.
    controls.stamp = [&] { return link.adapter.CommandLog().size(); };
    ASSERT_TRUE(WriteScreenSettings(table, controls, settings, link.exchange));

    // A control is read once the commands of the rows before its own are
    // out, and before its own goes.
    std::map<std::string, std::size_t> sentBeforeRead;
    // Runs from the last row to the first so that, where rows share a control, the entry of the
    // earliest row is written last and stays.
    for (std::size_t i = table.rows.size(); i-- > 0;) {
        // Steps back to the first row of an up-front group, whose controls are all read before the
        // group's first command. If rows 3 and 4 form a group, both get 3; a row outside any group
        // keeps its own index.
        std::size_t first = i;
        while (table.rows[i].copiedUpFront && first > 0 && table.rows[first - 1].copiedUpFront) --first;
        sentBeforeRead[table.rows[i].control] = first;
        if (!table.rows[i].subaddressControl.empty()) sentBeforeRead[table.rows[i].subaddressControl] = first;
    }
    // Without this, a writer that read no control at all would pass, as the loop below would have
    // nothing to check.
    ASSERT_FALSE(controls.reads.empty());
    for (const auto& [name, sent] : controls.reads) {
        // Rejects a read of a control that no row names. It has to come before the subscript
        // below, which would insert 0 for an unknown name.
        ASSERT_TRUE(sentBeforeRead.count(name)) << name;
        EXPECT_EQ(sent, sentBeforeRead[name]) << name;
    }
}

TEST_P(ScreenWriter, SendsStoredValuesThatNoControlShows) {
    ModelLink link;
    DeviceSettings settings = EarlierValues();
    // Controls that were never loaded show neither a choice nor a text, so what is sent has to
    // come from the record.
    ASSERT_TRUE(WriteScreenSettings(table, FakeControls(), settings, link.exchange));
    DeviceSettings earlier = EarlierValues();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Binding& row = table.rows[i];
        switch (row.kind) {
            case BindingKind::DigitText:
            case BindingKind::AddressPair:
            case BindingKind::NumberFromDigits: continue;  // an empty field is a value
            case BindingKind::TextListItem:
                // The announcement list is the exception: no text of its own means value 0.
                EXPECT_EQ(link.adapter.CommandLog()[i], row.setting->setPrefix + "0");
                continue;
            default:
                // The log can be indexed by row here because EarlierValues carries firmware 1.2,
                // with which no row is left out.
                EXPECT_EQ(link.adapter.CommandLog()[i], row.Command(earlier)) << row.setting->query;
                EXPECT_EQ(FieldOf(row, settings), FieldOf(row, earlier)) << row.setting->query;
        }
    }
}

TEST_P(ScreenWriter, BelowFirmware12GatedRowsAreClearedDisabledAndNotSent) {
    DeviceSettings old = ScreenValues();
    old.RomVersion = 1.1f;
    FakeControls controls;
    LoadScreen(table, old, controls);
    for (const GatedControl& gated : table.gatedControls) {
        EXPECT_FALSE(controls.controls[gated.name].enabled) << gated.name;
        // Some gated controls are only disabled and keep what they show; just the ones marked as
        // cleared must be empty.
        if (gated.cleared) {
            EXPECT_EQ(controls.controls[gated.name].selected, std::nullopt) << gated.name;
            EXPECT_EQ(controls.controls[gated.name].text, "") << gated.name;
        }
    }

    ModelLink link;
    DeviceSettings settings = EarlierValues();
    // The writer goes by the version in the record it is given, not by the one the controls were
    // loaded with, so it has to be lowered here as well.
    settings.RomVersion = 1.1f;
    ASSERT_TRUE(WriteScreenSettings(table, controls, settings, link.exchange));
    const std::size_t ungated = GetParam().ungatedRows;
    // Data_1 with 3 ungated rows sends AT$N9=10, AT&D0 and AT#Z0312/5 and nothing more. On a
    // screen where every row is ungated this is the full list, and the loop below has nothing to
    // do.
    EXPECT_EQ(link.adapter.CommandLog(), Lines(GetParam().commands.begin(), GetParam().commands.begin() + ungated));
    DeviceSettings earlier = EarlierValues();
    for (std::size_t i = ungated; i < table.rows.size(); ++i)
        EXPECT_EQ(FieldOf(table.rows[i], settings), FieldOf(table.rows[i], earlier)) << table.rows[i].setting->query;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenWriter, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             // The suffix becomes part of the test's name, so each screen name
                             // must be unique and made of letters, digits and underscores.
                             return std::string(info.param.screen);
                         });

// The registers are compared by address, so two tables match only if their rows refer to the same
// register objects in the same order.
std::vector<const SettingRegister*> RegistersOf(const ScreenTable& table) {
    std::vector<const SettingRegister*> registers;
    for (const Binding& row : table.rows) registers.push_back(row.setting);
    return registers;
}

// The twins' tables differ only in their port: a window given its twin's
// table would still have the right number of rows.
TEST(ScreenTables, EveryScreenHasItsOwnTableAndTheMainMenusOrder) {
    for (const TableCase& c : kTables) {
        const auto table = ScreenTableOf(c.window);
        ASSERT_TRUE(table) << c.screen;
        EXPECT_EQ(table->rows.size(), c.commands.size()) << c.screen;
        EXPECT_EQ(RegistersOf(*table), RegistersOf(c.table())) << c.screen;
    }
    // This order differs from that of kTables: each Ana window is followed by the Tan window of
    // the same port.
    EXPECT_EQ(SettingsScreens(),
              (std::vector<WindowId>{WindowId::CommDat, WindowId::Ana_A, WindowId::Tan_A, WindowId::Ana_B,
                                     WindowId::Tan_B, WindowId::Data_1, WindowId::TEL12Comm}));
    EXPECT_FALSE(ScreenTableOf(WindowId::Dsp_Main));
}

// Values that no control of their kind stands for.
TEST(ScreenLoad, ShowsUnknownValuesAsNoChoiceExceptWhereTheScreenSaysOtherwise) {
    DeviceSettings s = ScreenValues();
    s.ForwardAnnounce = 7;       // shown as the text of 0
    s.TalkerSwitchSeconds = 12;  // no item
    s.TelCallReject[1] = 5;      // no button
    // Port 1 is shown by the check box with index 0, as the check on Check1(0) below relies on.
    s.TelNoSubaddrIncoming[1] = 3;
    FakeControls tel;
    LoadScreen(TelCommonTable(), s, tel);
    EXPECT_EQ(tel.controls["Combo2"].text, "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし");
    EXPECT_EQ(tel.controls["Combo1"].text, "");
    FakeControls port;
    LoadScreen(TelPortTable(1), s, port);
    EXPECT_EQ(port.controls["Option2"].selected, std::nullopt);
    FakeControls common;
    LoadScreen(PortCommonTable(), s, common);
    EXPECT_EQ(common.controls["Check1(0)"].check, CheckState::Indeterminate);

    // The throughput group: 使用しない for ThroughputBod 0 whatever BacpOn
    // is; a pair no button stands for leaves the group as it was built.
    struct {
        std::int16_t bod, bacp;
        std::optional<int> shown;
    } pairs[] = {{0, 1, 0}, {0, 5, 0}, {1, 0, 1}, {1, 1, 2}, {1, 2, 9}, {2, 1, 9}};
    for (const auto& p : pairs) {
        s.ThroughputBod = p.bod;
        s.BacpOn = p.bacp;
        FakeControls data;
        // 9 is none of the choices 0 to 2 that a pair can select. Finding it afterwards proves the
        // group was left alone, while an empty selection would mean it had been cleared.
        data.controls["Option4"].selected = 9;  // as built
        LoadScreen(DataPortTable(), s, data);
        EXPECT_EQ(data.controls["Option4"].selected, p.shown) << p.bod << "," << p.bacp;
    }
}

TEST(ScreenWriterCases, ThroughputChoiceSetsBothFieldsBeforeTheFirstOfItsCommands) {
    struct {
        int button;
        std::int16_t bacpBefore;
        const char* m1;
        const char* m3;
    } cases[] = {{0, 1, "AT$M1=1", "AT$M3=0"}, {1, 1, "AT$M1=0", "AT$M3=1"}, {2, 0, "AT$M1=1", "AT$M3=1"}};
    // Each case starts from a BacpOn that makes the loaded choice differ from the button then
    // pressed. Button 0 must leave BacpOn as it was (1 stays 1), while button 1 has to turn 1 into
    // 0 and button 2 has to turn 0 into 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        DeviceSettings settings = ScreenValues();
        settings.BacpOn = c.bacpBefore;
        FakeControls controls;
        LoadScreen(DataPortTable(), settings, controls);
        controls.controls["Option4"].selected = c.button;
        // The three ungated rows of the data port go out first, which makes this command the
        // fourth.
        ModelLink link(FailingAt(4));  // "AT$M1=" fails
        EXPECT_FALSE(WriteScreenSettings(DataPortTable(), controls, settings, link.exchange));
        EXPECT_EQ(link.adapter.CommandLog().back(), c.m1);
        EXPECT_EQ(settings.ThroughputBod, c.button == 0 ? 0 : 1);  // although "AT$M3=" never went out

        // Writes again with the record the failed attempt left behind, to see both commands go out
        // in full.
        ModelLink whole;
        ASSERT_TRUE(WriteScreenSettings(DataPortTable(), controls, settings, whole.exchange));
        EXPECT_EQ(whole.adapter.CommandLog()[3], c.m1);
        EXPECT_EQ(whole.adapter.CommandLog()[4], c.m3);
    }
}

TEST(InputCheck, RefusesTheFirstBadRowAndNamesItsField) {
    struct Case {
        WindowId screen;
        std::vector<std::pair<std::string, std::string>> texts;
        std::optional<std::string> failing;
    };
    // A subaddress without its address is refused under the name of the empty address field:
    // Text2(3) alone names Text1(3), ahead of the equally bad entry 7. For Text3 on Data_1, 0 to
    // 10 passes, while 11 and an empty text do not. Ana_A, like the data port, accepts a
    // subaddress alone.
    const Case cases[] = {
        {WindowId::Data_1, {{"Text3", "10"}}, std::nullopt},
        {WindowId::Data_1, {{"Text3", "0"}}, std::nullopt},
        {WindowId::Data_1, {{"Text3", "00"}}, std::nullopt},
        {WindowId::Data_1, {{"Text3", "11"}}, "Text3"},
        {WindowId::Data_1, {{"Text3", ""}}, "Text3"},
        {WindowId::Data_1,
         {{"Text3", "5"}, {"Text2", "45"}},
         std::nullopt},  // the data port's own address is not checked
        {WindowId::TEL12Comm, {{"Text4(1)", "45"}, {"Text4(2)", "6"}}, "Text3(1)"},
        {WindowId::TEL12Comm, {{"Text5(0)", "789"}, {"Text3(1)", "1"}}, std::nullopt},
        {WindowId::Tan_A, {{"Text1(0)", "1"}, {"Text2(0)", "2"}, {"Text2(3)", "5"}, {"Text2(7)", "5"}}, "Text1(3)"},
        {WindowId::Tan_B, {{"Text2(19)", "5"}}, "Text1(19)"},
        {WindowId::Ana_A, {{"Text2", "45"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeControls controls;
        for (const auto& [name, text] : c.texts) controls.controls[name].text = text;
        // The table is dereferenced unchecked, so a screen added to the cases must be one that
        // ScreenTableOf knows.
        EXPECT_EQ(FindInputError(*ScreenTableOf(c.screen), controls), c.failing) << WindowName(c.screen);
    }
}

TEST(ScreenWriterCases, NumberListShowingNoItemSendsTheStoredValueBack) {
    DeviceSettings settings = ScreenValues();
    settings.LinkAddPercent = 50;  // no item
    FakeControls controls;
    LoadScreen(DataPortTable(), settings, controls);
    EXPECT_EQ(controls.controls["Combo2"].text, "");
    ModelLink link;
    ASSERT_TRUE(WriteScreenSettings(DataPortTable(), controls, settings, link.exchange));
    // Index 8 is the ninth row of the data port table. Unlike the announcement list, which falls
    // back to 0, a number list without a shown item keeps the stored 50.
    EXPECT_EQ(link.adapter.CommandLog()[8], "AT$M6=50");
    EXPECT_EQ(settings.LinkAddPercent, 50);
}

}  // namespace
}  // namespace torva::testing
