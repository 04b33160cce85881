/*
 * Checks how WritePortCommonSettings carries the choices on a settings screen to the adapter and
 * into the stored DeviceSettings. It copies the three caller choices first, then sends nine
 * commands, reading and storing each incoming-call flag just before the command for it. The first
 * command that fails ends the run. Fake controls stand for the screen and an adapter model logs
 * the commands, so both results can be compared.
 */
#include <gtest/gtest.h>

#include "screens/PortCommonSettingsWriter.h"
#include "support/ModelLink.h"
#include "support/ScreenFakeControls.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// The record as an earlier read left it: every field the screen writes
// differs from what the controls below show.
DeviceSettings EarlierSettings() {
    // 7 is a value that none of the choices below gives, so a field still at 7 was not written.
    // The data port's flags have their own two fields, and element 0 of the Tel fields is not
    // checked.
    DeviceSettings s;
    s.CallerIdNotify = {7, 7, 7};
    s.TelNoSubaddrIncoming = {0, 7, 7};
    s.TelGlobalIncoming = {0, 7, 7};
    s.DataNoSubaddrIncoming = s.DataGlobalIncoming = 7;
    return s;
}

// Data port "follow the subscription", TEL1 "notify", TEL2 "do not notify";
// no-subaddress calls accepted only on TEL2, global incoming on TEL1 and TEL2.
FakePortCommonControls ScreenChoices() {
    FakePortCommonControls c;
    c.callerId[0].Select(2);
    c.callerId[1].Select(1);
    c.callerId[2].Select(0);
    // A checked box is sent as 0 and an unchecked one as 1: the box checked for TEL2 becomes
    // AT$B6=0, the unchecked one for TEL1 AT$A6=1.
    c.noSubaddr[0].state = CheckState::Unchecked;
    c.noSubaddr[1].state = CheckState::Unchecked;
    c.noSubaddr[2].state = CheckState::Checked;
    c.global[0].state = CheckState::Unchecked;
    c.global[1].state = CheckState::Checked;
    c.global[2].state = CheckState::Checked;
    return c;
}

// The flag commands go TEL1, TEL2, data port, although the data port has index 0 in the controls.
const Lines kScreenCommands = {"ATC02",  "ATC11",  "ATC20",  "AT$A6=1", "AT$B6=0",
                               "AT$N6=1", "AT$A5=0", "AT$B5=0", "AT$N5=1"};

TEST(WritePortCommonSettings, SendsTheNineCommandsInOrderAndKeepsTheValues) {
    ModelLink link;
    DeviceSettings settings = EarlierSettings();
    ASSERT_TRUE(WritePortCommonSettings(ScreenChoices(), settings, link.exchange));

    EXPECT_EQ(link.adapter.CommandLog(), kScreenCommands);
    EXPECT_EQ(settings.CallerIdNotify, (PerPortIndex<std::int16_t>{2, 1, 0}));
    EXPECT_EQ(settings.TelNoSubaddrIncoming[1], 1);
    EXPECT_EQ(settings.TelNoSubaddrIncoming[2], 0);
    EXPECT_EQ(settings.DataNoSubaddrIncoming, 1);
    EXPECT_EQ(settings.TelGlobalIncoming[1], 0);
    EXPECT_EQ(settings.TelGlobalIncoming[2], 0);
    EXPECT_EQ(settings.DataGlobalIncoming, 1);
    EXPECT_EQ(link.adapter.Value("ATC0?"), "2");
    EXPECT_EQ(link.adapter.Value("ATC1?"), "1");
    EXPECT_EQ(link.adapter.Value("AT$B5?"), "0");
    EXPECT_EQ(link.adapter.Value("AT$A6?"), "1");
}

TEST(WritePortCommonSettings, StopsAtTheFailedCommandWithAllCallerChoicesAlreadyCopied) {
    for (int failing = 1; failing <= 9; ++failing) {
        ModelLink link(FailingAt(failing));
        DeviceSettings settings = EarlierSettings();
        EXPECT_FALSE(WritePortCommonSettings(ScreenChoices(), settings, link.exchange)) << failing;
        // The failed command is in the log too, as its last entry.
        EXPECT_EQ(link.adapter.CommandLog(), Lines(kScreenCommands.begin(), kScreenCommands.begin() + failing))
            << failing;

        EXPECT_EQ(settings.CallerIdNotify, (PerPortIndex<std::int16_t>{2, 1, 0})) << failing;
        // The flag steps are commands 4 to 9; those reached hold the screen's value.
        const auto flag = [&](int command, std::int16_t screen) { return failing >= command ? screen : 7; };
        // With failing at 5, the fields of commands 4 and 5 hold 1 and 0 and the other four still
        // hold 7. A flag is stored before its command goes out, so it keeps the new value even
        // when that command fails.
        EXPECT_EQ(settings.TelNoSubaddrIncoming[1], flag(4, 1)) << failing;
        EXPECT_EQ(settings.TelNoSubaddrIncoming[2], flag(5, 0)) << failing;
        EXPECT_EQ(settings.DataNoSubaddrIncoming, flag(6, 1)) << failing;
        EXPECT_EQ(settings.TelGlobalIncoming[1], flag(7, 0)) << failing;
        EXPECT_EQ(settings.TelGlobalIncoming[2], flag(8, 0)) << failing;
        EXPECT_EQ(settings.DataGlobalIncoming, flag(9, 1)) << failing;
    }
}

TEST(WritePortCommonSettings, ReadsCallerChoicesUpFrontAndEachFlagJustBeforeItsCommand) {
    ModelLink link;
    DeviceSettings settings = EarlierSettings();
    FakePortCommonControls controls = ScreenChoices();
    int writes = 0;
    // The user changes controls while the second command goes out.
    link.serial.SetYieldHook([&] {
        if (++writes != 2) return;
        controls.callerId[2].Select(1);
        controls.global[2].state = CheckState::Unchecked;
    });
    ASSERT_TRUE(WritePortCommonSettings(controls, settings, link.exchange));
    // The caller choice for TEL2 was already copied, so its change to 1 comes too late, while the
    // global box is read later and goes out unchecked, as 1.
    EXPECT_EQ(link.adapter.CommandLog()[2], "ATC20");
    EXPECT_EQ(link.adapter.CommandLog()[7], "AT$B5=1");
    EXPECT_EQ(settings.CallerIdNotify[2], 0);
    EXPECT_EQ(settings.TelGlobalIncoming[2], 1);
}

TEST(WritePortCommonSettings, SendsStoredValuesThatNoControlShows) {
    ModelLink link;
    DeviceSettings settings = EarlierSettings();
    settings.CallerIdNotify[1] = 3;
    settings.DataGlobalIncoming = 4;
    FakePortCommonControls controls = ScreenChoices();
    // With no choice selected, or a box in the indeterminate state, the stored number is sent and
    // kept as it is, here 3 and 4.
    controls.callerId[1].selected.clear();
    controls.global[0].state = CheckState::Indeterminate;
    ASSERT_TRUE(WritePortCommonSettings(controls, settings, link.exchange));
    EXPECT_EQ(link.adapter.CommandLog()[1], "ATC13");
    EXPECT_EQ(link.adapter.CommandLog()[8], "AT$N5=4");
    EXPECT_EQ(settings.CallerIdNotify[1], 3);
    EXPECT_EQ(settings.DataGlobalIncoming, 4);
}

}  // namespace
}  // namespace torva::testing
