/*
 * Checks how the choices on the telephone port screen are copied into the settings and sent to the
 * adapter. The writer works through seven steps in a fixed order, each copying one value (the last
 * one two) into the settings and then sending its command. A step therefore leaves its value in
 * the settings even when its command fails, and later controls are not read until their turn. The
 * tests compare both the settings and the command log with what these steps should give.
 */
#include <gtest/gtest.h>

#include "screens/TelPortSettingsWriter.h"
#include "support/ModelLink.h"
#include "support/ScreenFakeControls.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// Both ports hold values that differ from the screen below.
DeviceSettings EarlierSettings() {
    DeviceSettings s;
    // Ports index the arrays directly, from 1. Slot 0 of the two address arrays is filled as well,
    // so that a write to it shows in a comparison.
    for (int port = 1; port <= 2; ++port) {
        s.TelClass[port] = s.TelIdentIncoming[port] = s.TelVolume[port] = 7;
        s.TelRingSignal[port] = s.TelCallWaiting[port] = s.TelCallReject[port] = 7;
    }
    s.SelfAddress = {"900", "901", "902"};
    s.SelfSubaddress = {"90", "91", "92"};
    return s;
}

// "なし", "する", "小", "呼出信号１", emulated call waiting, no rejection, 123/45.
FakeTelPortControls ScreenChoices() {
    FakeTelPortControls c;
    c.telClass.Select(2);
    c.identIncoming.Select(1);
    c.volume.Select(0);
    c.ringSignal.Select(0);
    c.callWaiting.Select(1);
    c.callReject.Select(0);
    c.address = "123";
    c.subaddress = "45";
    return c;
}

DeviceSettings WithScreenValues(DeviceSettings s, int port) {
    s.TelClass[port] = 2;
    s.TelIdentIncoming[port] = 1;
    s.TelVolume[port] = 0;
    s.TelRingSignal[port] = 0;
    s.TelCallWaiting[port] = 1;
    // Stored inverted: "no rejection" is choice 0 on the screen but 1 in the settings and in the
    // command.
    s.TelCallReject[port] = 1;
    s.SelfAddress[port] = "123";
    s.SelfSubaddress[port] = "45";
    return s;
}

TEST(WriteTelPortSettings, SendsTheSevenCommandsOfItsPortAndTouchesOnlyThatPort) {
    // Entry 0 is a filler, so that a port number indexes its own row.
    const Lines expected[] = {
        {},
        {"AT$A1=2", "AT$A3=1", "AT&H1=0", "AT$A8=0", "AT\\T1/2*1", "AT\\T1/1*1", "AT#ZA123/45"},
        {"AT$B1=2", "AT$B3=1", "AT&H2=0", "AT$B8=0", "AT\\T2/2*1", "AT\\T2/1*1", "AT#ZB123/45"},
    };
    for (int port = 1; port <= 2; ++port) {
        ModelLink link;
        DeviceSettings settings = EarlierSettings();
        ASSERT_TRUE(WriteTelPortSettings(port, ScreenChoices(), settings, link.exchange)) << port;
        EXPECT_EQ(link.adapter.CommandLog(), expected[port]);
        // The whole structure is compared, so a change to the other port or to an unrelated field
        // fails as well.
        EXPECT_EQ(settings, WithScreenValues(EarlierSettings(), port)) << port;
    }
    ModelLink link;
    DeviceSettings settings = EarlierSettings();
    ASSERT_TRUE(WriteTelPortSettings(2, ScreenChoices(), settings, link.exchange));
    // Asks the model for its values, which shows that the commands took effect and were not merely
    // logged.
    EXPECT_EQ(link.adapter.Value("AT$B1?"), "2");
    EXPECT_EQ(link.adapter.Value("AT\\T2/1*?"), "1");
}

TEST(WriteTelPortSettings, OwnAddressFollowsTheCommandWithoutEquals) {
    // A slash precedes the subaddress when there is one, and a lone # stands in when both fields
    // are empty.
    struct { const char* address; const char* subaddress; const char* command; } cases[] = {
        {"", "", "AT#ZA#"}, {"", "45", "AT#ZA/45"}, {"123", "", "AT#ZA123"}, {"123", "45", "AT#ZA123/45"}};
    for (const auto& c : cases) {
        ModelLink link;
        DeviceSettings settings = EarlierSettings();
        FakeTelPortControls controls = ScreenChoices();
        controls.address = c.address;
        controls.subaddress = c.subaddress;
        WriteTelPortSettings(1, controls, settings, link.exchange);
        EXPECT_EQ(link.adapter.CommandLog().back(), c.command);
        EXPECT_EQ(settings.SelfAddress[1], c.address);
        EXPECT_EQ(settings.SelfSubaddress[1], c.subaddress);
    }
}

TEST(WriteTelPortSettings, StopsAtTheFailedCommandWithEarlierStepsCopied) {
    for (int failing = 1; failing <= 7; ++failing) {
        ModelLink link(FailingAt(failing));
        DeviceSettings settings = EarlierSettings();
        EXPECT_FALSE(WriteTelPortSettings(1, ScreenChoices(), settings, link.exchange)) << failing;
        EXPECT_EQ(link.adapter.CommandLog().size(), static_cast<std::size_t>(failing));

        const DeviceSettings screen = WithScreenValues(EarlierSettings(), 1);
        const DeviceSettings before = EarlierSettings();
        // The test is >= because the copy comes before the send. With failing = 3, TelVolume
        // already holds the screen's 0 although its command failed, while TelRingSignal still
        // holds 7.
        const auto pick = [&](int step) -> const DeviceSettings& { return failing >= step ? screen : before; };
        EXPECT_EQ(settings.TelClass, pick(1).TelClass) << failing;
        EXPECT_EQ(settings.TelIdentIncoming, pick(2).TelIdentIncoming) << failing;
        EXPECT_EQ(settings.TelVolume, pick(3).TelVolume) << failing;
        EXPECT_EQ(settings.TelRingSignal, pick(4).TelRingSignal) << failing;
        EXPECT_EQ(settings.TelCallWaiting, pick(5).TelCallWaiting) << failing;
        EXPECT_EQ(settings.TelCallReject, pick(6).TelCallReject) << failing;
        EXPECT_EQ(settings.SelfAddress, pick(7).SelfAddress) << failing;
        EXPECT_EQ(settings.SelfSubaddress, pick(7).SelfSubaddress) << failing;
    }
}

TEST(WriteTelPortSettings, CallRejectionIsInvertedAndUnshownValuesGoBackUnchanged) {
    ModelLink link;
    DeviceSettings settings = EarlierSettings();
    // Differs from both the screen's 2 and the earlier 7, so the 3 expected in the command can
    // only come from here.
    settings.TelClass[1] = 3;
    settings.TelCallReject[2] = 5;
    FakeTelPortControls controls = ScreenChoices();
    // With nothing selected, the stored setting is left alone and sent as it stands.
    controls.telClass.selected.clear();
    controls.callReject.Select(1);  // "する": calls are rejected
    ASSERT_TRUE(WriteTelPortSettings(1, controls, settings, link.exchange));
    EXPECT_EQ(link.adapter.CommandLog()[0], "AT$A1=3");
    EXPECT_EQ(link.adapter.CommandLog()[5], "AT\\T1/1*0");
    EXPECT_EQ(settings.TelCallReject[1], 0);

    // A new link starts a new log, so index 5 is again the sixth command.
    ModelLink second;
    // The stored 5 goes out as it is: the inversion applies to a selection, not to the stored
    // value.
    controls.callReject.selected.clear();
    ASSERT_TRUE(WriteTelPortSettings(2, controls, settings, second.exchange));
    EXPECT_EQ(second.adapter.CommandLog()[5], "AT\\T2/1*5");
    EXPECT_EQ(settings.TelCallReject[2], 5);
}

TEST(WriteTelPortSettings, ReadsEachControlOnlyWhenItCopiesIt) {
    ModelLink link;
    DeviceSettings settings = EarlierSettings();
    FakeTelPortControls controls = ScreenChoices();
    int writes = 0;
    link.serial.SetYieldHook([&] {
        // Acts once, on the third yield: by then the class has been copied, while the ring signal
        // of step 4 and the address of step 7 have not.
        if (++writes != 3) return;
        controls.telClass.Select(0);    // already sent
        controls.ringSignal.Select(1);  // not yet copied
        controls.address = "789";
    });
    ASSERT_TRUE(WriteTelPortSettings(1, controls, settings, link.exchange));
    EXPECT_EQ(link.adapter.CommandLog()[0], "AT$A1=2");
    EXPECT_EQ(link.adapter.CommandLog()[3], "AT$A8=1");
    EXPECT_EQ(link.adapter.CommandLog()[6], "AT#ZA789/45");
    // The late change to choice 0 reached neither the command nor the settings.
    EXPECT_EQ(settings.TelClass[1], 2);
}

}  // namespace
}  // namespace torva::testing
