/*
 * Checks the windows of the two telephone ports, Ana_A for port 1 and Ana_B for port 2, which
 * share their control names and differ in the port they read and write. Register sends seven
 * commands in a fixed order: class, identified incoming calls, volume, ring signal, call waiting,
 * call rejection and own address. The tests compare these commands and the settings afterwards, so
 * a mix-up of ports shows on either side. Settings are indexed by port number.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ScreenTestRig.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// Command1 registers on these windows, where the window common to both ports uses Command2.
void Register(ChildScreen* screen) { ClickButton(screen, "Command1"); }

QRadioButton* Option(ChildScreen* screen, const char* name) { return Control<QRadioButton>(screen, name); }
QLineEdit* Field(ChildScreen* screen, const char* name) { return Control<QLineEdit>(screen, name); }

emulator::AdapterOptions Firmware(const char* version) {
    emulator::AdapterOptions options;
    options.version = version;
    return options;
}

TEST(TelPortScreens, RegisterUnchangedSendsTheSevenCommandsOfThePort) {
    ScreenTestRig rig;
    rig.settings.SelfAddress[1] = "0312345678";
    rig.settings.SelfSubaddress[1] = "1";
    // Index 0 belongs to neither port. Ports 1 and 2 get opposite values, so a window that read
    // the other port would check the wrong button.
    rig.settings.TelCallReject = {0, 0, 1};
    const DeviceSettings s = rig.settings;
    const auto n = [](int v) { return std::to_string(v); };

    QPointer<ChildScreen> screen = rig.Open(WindowId::Ana_A);
    EXPECT_TRUE(Option(screen, "Option2(1)")->isChecked());  // 0: calls rejected, "する"
    Register(screen);
    screen = rig.Open(WindowId::Ana_B);
    EXPECT_TRUE(Option(screen, "Option2(0)")->isChecked());  // 1: no rejection, "しない"
    Register(screen);

    // The first seven commands come from Ana_A, the rest from Ana_B. The last one is expected
    // without a slash, which holds only while the rig's SelfSubaddress[2] is empty.
    EXPECT_EQ(
        rig.Sent(),
        (Lines{"AT$A1=" + n(s.TelClass[1]), "AT$A3=" + n(s.TelIdentIncoming[1]), "AT&H1=" + n(s.TelVolume[1]),
               "AT$A8=" + n(s.TelRingSignal[1]), "AT\\T1/2*" + n(s.TelCallWaiting[1]), "AT\\T1/1*0",
               "AT#ZA0312345678/1", "AT$B1=" + n(s.TelClass[2]), "AT$B3=" + n(s.TelIdentIncoming[2]),
               "AT&H2=" + n(s.TelVolume[2]), "AT$B8=" + n(s.TelRingSignal[2]), "AT\\T2/2*" + n(s.TelCallWaiting[2]),
               "AT\\T2/1*1", "AT#ZB" + (s.SelfAddress[2].empty() ? std::string("#") : s.SelfAddress[2])}));
    EXPECT_EQ(rig.settings, s);
}

TEST(TelPortScreens, EachScreenChangesOnlyItsOwnPort) {
    for (const int port : {1, 2}) {
        SCOPED_TRACE(port);
        ScreenTestRig rig;
        // The expected settings begin as a full copy and change at one port index alone, so the
        // comparison also catches writes to the other port or to any unrelated setting.
        DeviceSettings expected = rig.settings;
        QPointer<ChildScreen> screen = rig.Open(port == 1 ? WindowId::Ana_A : WindowId::Ana_B);
        Option(screen, "Option9(2)")->click();   // なし
        Option(screen, "Option13(1)")->click();  // する
        Option(screen, "Option6(0)")->click();   // 小
        Option(screen, "Option19(0)")->click();  // 呼出信号１
        Option(screen, "Option1(1)")->click();   // 擬似ｺｰﾙｳｪｲﾃｨﾝｸﾞ
        Option(screen, "Option2(0)")->click();   // しない
        Field(screen, "Text1")->setText("123");
        Field(screen, "Text2")->setText("45");
        Register(screen);

        expected.TelClass[port] = 2;
        expected.TelIdentIncoming[port] = 1;
        expected.TelVolume[port] = 0;
        expected.TelRingSignal[port] = 0;
        expected.TelCallWaiting[port] = 1;
        // The odd one out: the rejection value runs against the button number, so Option2(0)
        // stores 1, while for example Option9(2) stores 2.
        expected.TelCallReject[port] = 1;
        expected.SelfAddress[port] = "123";
        expected.SelfSubaddress[port] = "45";
        EXPECT_EQ(rig.settings, expected);
        const std::string p = std::to_string(port);
        // Commands name the port in two ways: by letter in AT$ and AT#Z, by digit in AT&H and
        // AT\T.
        const std::string letter = port == 1 ? "A" : "B";
        EXPECT_EQ(rig.Sent(),
                  (Lines{"AT$" + letter + "1=2", "AT$" + letter + "3=1", "AT&H" + p + "=0", "AT$" + letter + "8=0",
                         "AT\\T" + p + "/2*1", "AT\\T" + p + "/1*1", "AT#Z" + letter + "123/45"}));
        EXPECT_EQ(rig.link.adapter.Value("AT$" + letter + "1?"), "2");
    }
}

TEST(TelPortScreens, OwnAddressArgumentForEmptyFields) {
    struct {
        const char* address;
        const char* subaddress;
        const char* command;
    } cases[] = {{"", "", "AT#ZA#"}, {"", "45", "AT#ZA/45"}};
    for (const auto& c : cases) {
        ScreenTestRig rig;
        QPointer<ChildScreen> screen = rig.Open(WindowId::Ana_A);
        Field(screen, "Text1")->setText(c.address);
        Field(screen, "Text2")->setText(c.subaddress);
        Register(screen);
        ASSERT_FALSE(rig.Sent().empty());
        // The own address is the last command of the series, so back() finds it.
        EXPECT_EQ(rig.Sent().back(), c.command);
        // A subaddress without an address is accepted here, whereas the speed-dial and forwarding
        // rows refuse it.
        EXPECT_TRUE(rig.messages.shown.empty());
    }
}

TEST(TelPortScreens, NetworkCallWaitingNeedsFirmware12ButAnOlderValueStays) {
    ScreenTestRig old(Firmware("ROM Version V1.10"));
    // The value 2 belongs to the button that V1.10 greys out. It must still be shown as checked
    // and sent unchanged, so that registering doesn't silently alter it.
    old.settings.TelCallWaiting[1] = 2;
    QPointer<ChildScreen> screen = old.Open(WindowId::Ana_A);
    EXPECT_TRUE(Option(screen, "Option1(2)")->isChecked());
    EXPECT_FALSE(Option(screen, "Option1(2)")->isEnabled());
    EXPECT_EQ(Option(screen, "Option1(2)")->text(), "VELKｺｰﾙｳｪｲﾃｨﾝｸﾞ");
    Register(screen);
    ASSERT_EQ(old.Sent().size(), 7u);
    EXPECT_EQ(old.Sent()[4], "AT\\T1/2*2");

    ScreenTestRig current(Firmware("ROM Version V1.20"));
    screen = current.Open(WindowId::Ana_B);
    EXPECT_TRUE(Option(screen, "Option1(2)")->isEnabled());
    // click() does nothing on a disabled button, so the command expected below also depends on the
    // button being enabled.
    Option(screen, "Option1(2)")->click();
    Register(screen);
    EXPECT_EQ(current.Sent()[4], "AT\\T2/2*2");
}

TEST(TelPortScreens, FailureAtTheThirdCommandKeepsTheLaterFields) {
    // The third command is AT&H1, the volume.
    ScreenTestRig rig(FailingScreenCommand(3));
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Ana_A);
    // Gives another valid class whatever the present one is: 0 becomes 1, and 2 wraps to 0.
    const int newClass = (before.TelClass[1] + 1) % 3;
    Option(screen, qPrintable(QString("Option9(%1)").arg(newClass)))->click();
    Option(screen, before.TelVolume[1] == 0 ? "Option6(1)" : "Option6(0)")->click();
    Option(screen, before.TelRingSignal[1] == 0 ? "Option19(1)" : "Option19(0)")->click();
    Field(screen, "Text1")->setText("555");
    Register(screen);

    EXPECT_EQ(rig.Sent().size(), 3u);
    EXPECT_EQ(rig.settings.TelClass[1], newClass);
    // The volume is kept although its own command failed; the ring signal and everything after it
    // are not taken over.
    EXPECT_EQ(rig.settings.TelVolume[1], 1 - before.TelVolume[1]);
    EXPECT_EQ(rig.settings.TelRingSignal[1], before.TelRingSignal[1]);
    EXPECT_EQ(rig.settings.TelCallWaiting[1], before.TelCallWaiting[1]);
    EXPECT_EQ(rig.settings.TelCallReject[1], before.TelCallReject[1]);
    EXPECT_EQ(rig.settings.SelfAddress[1], before.SelfAddress[1]);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    EXPECT_FALSE(screen);
}

TEST(TelPortScreens, LoadFiltersStoredAddressesAndShowsNoButtonForUnknownValues) {
    ScreenTestRig rig;
    rig.settings.SelfAddress[2] = "1-2#3";
    // Neither 3 nor the rejection value 5 below has a button, so the group must show no choice at
    // all.
    rig.settings.TelClass[2] = 3;
    rig.settings.TelCallReject[2] = 5;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Ana_B);
    EXPECT_EQ(Field(screen, "Text1")->text(), "123");
    for (const char* name : {"Option9(0)", "Option9(1)", "Option9(2)", "Option2(0)", "Option2(1)"})
        EXPECT_FALSE(Option(screen, name)->isChecked()) << name;
    Register(screen);
    const Lines sent = rig.Sent();
    ASSERT_EQ(sent.size(), 7u);
    // With no button checked the stored number goes out as it was, instead of being replaced by
    // the value of some button.
    EXPECT_EQ(sent[0], "AT$B1=3");
    EXPECT_EQ(sent[5], "AT\\T2/1*5");
    // Only the start is compared, since a subaddress may follow the filtered address.
    EXPECT_EQ(sent[6].rfind("AT#ZB123", 0), 0u);
}

}  // namespace
}  // namespace torva::testing
