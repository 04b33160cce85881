/*
 * Checks the window for the settings common to both telephone ports, from its captions to the
 * commands it sends on Register. The firmware version given to the emulated adapter decides how
 * much of the window works: V1.10 gets two commands and greyed controls, the rig's default
 * thirteen. Each test prepares the settings before it opens the window, then compares what was
 * sent with a copy of the settings taken earlier. Control arrays count from 0 while the forwarding
 * settings count from 1, so Text5(0) belongs to ForwardTarget[1] and the command AT$Y0.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include "ScreenTestRig.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// The options arrive by value, so the caller's own copy stays as it was; whatever it set besides
// the version is kept.
emulator::AdapterOptions Firmware(const char* version, emulator::AdapterOptions options = {}) {
    options.version = version;
    return options;
}

// On this window Command2 registers and Command1 cancels, the reverse of the windows for a single
// port.
void Register(ChildScreen* screen) { ClickButton(screen, "Command2"); }

QLineEdit* Field(ChildScreen* screen, const char* name) { return Control<QLineEdit>(screen, name); }

TEST(TelCommonScreen, ShowsTheCaptionsAsGiven) {
    ScreenTestRig rig;
    QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
    EXPECT_EQ(Control<QRadioButton>(screen, "Option1(0)")->text(), "ブザー鳴動  （ＴＡが鳴動）");
    EXPECT_EQ(Control<QGroupBox>(screen, "Frame3")->title(), "停電時 ＴＥＬ１の鳴動");
    EXPECT_EQ(Control<QGroupBox>(screen, "Frame9")->title(), "着信転送　転送元アドレス・転送先アドレス設定");
    EXPECT_EQ(Control<QLabel>(screen, "Label6")->text(), "転送元ｻﾌﾞｱﾄﾞﾚｽ");
    auto* timer = Control<QComboBox>(screen, "Combo1");
    // The seconds 2 to 9 make eight items, so an item's index is its value less 2.
    ASSERT_EQ(timer->count(), 8);
    EXPECT_EQ(timer->itemText(0), "2");
    EXPECT_EQ(timer->itemText(7), "9");
    // The announcement texts in value order.
    auto* announce = Control<QComboBox>(screen, "Combo2");
    QStringList texts;
    for (int i = 0; i < announce->count(); ++i) texts << announce->itemText(i);
    EXPECT_EQ(texts,
              (QStringList{"転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし", "転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし",
                           "転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり", "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり",
                           "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり"}));
    // Left to right in the top row, the priority port first.
    EXPECT_LT(Control<QGroupBox>(screen, "Frame8")->x(), Control<QGroupBox>(screen, "Frame1")->x());
    EXPECT_LT(Control<QGroupBox>(screen, "Frame1")->x(), Control<QGroupBox>(screen, "Frame2")->x());
    screen->close();
    FlushDeletes();
}

TEST(TelCommonScreen, Firmware110SendsTwoCommandsWithTheRestGreyedAndEmpty) {
    // The older firmware is named explicitly because the rig's default adapter takes the full set
    // of commands.
    ScreenTestRig rig(Firmware("ROM Version V1.10"));
    rig.settings.ForwardTarget[1] = "789";  // an earlier value the screen must not show
    // Four seconds is an item of Combo1, at index 2, so the index -1 expected below can't come
    // from a value missing in the list.
    rig.settings.TalkerSwitchSeconds = 4;
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
    for (const char* list : {"Combo1", "Combo2"}) {
        // An index of -1 means that no item is selected and the box looks empty.
        EXPECT_EQ(Control<QComboBox>(screen, list)->currentIndex(), -1) << list;
        EXPECT_FALSE(Control<QComboBox>(screen, list)->isEnabled()) << list;
    }
    for (const char* name : {"Text3(0)", "Text4(1)", "Text5(0)", "Text5(2)"}) {
        EXPECT_EQ(Field(screen, name)->text(), "") << name;
        EXPECT_FALSE(Field(screen, name)->isEnabled()) << name;
    }
    for (const char* name : {"Option3(0)", "Option3(1)", "Option4(1)", "Option5(0)"}) {
        // Neither button of a greyed group is checked, so the window doesn't suggest a value for a
        // setting this firmware lacks.
        EXPECT_FALSE(Control<QRadioButton>(screen, name)->isChecked()) << name;
        EXPECT_FALSE(Control<QRadioButton>(screen, name)->isEnabled()) << name;
    }
    for (const char* name : {"Frame1", "Frame4", "Frame7", "Frame9", "Label1", "Label7"})
        EXPECT_FALSE(Control<QWidget>(screen, name)->isEnabled()) << name;
    // Frame8 with Option2 and the Option1 group belong to the two commands that V1.10 still gets,
    // AT$D3 and AT$D2.
    EXPECT_TRUE(Control<QWidget>(screen, "Frame8")->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(screen, "Option1(1)")->isEnabled());

    Control<QRadioButton>(screen, "Option1(1)")->click();  // リンガ鳴動
    Control<QRadioButton>(screen, "Option2(1)")->click();  // ＴＥＬ１ポート
    Register(screen);
    EXPECT_EQ(rig.Sent(), (Lines{"AT$D2=1", "AT$D3=1"}));
    // The greyed fields were empty on Register. Had they been read back, "789" and the 4 seconds
    // would have been lost from the settings.
    EXPECT_EQ(rig.settings.ForwardTarget, before.ForwardTarget);
    EXPECT_EQ(rig.settings.TalkerSwitchSeconds, 4);
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(TelCommonScreen, Firmware120SendsThirteenCommandsInOrder) {
    ScreenTestRig rig;
    // The expected commands are built from this copy and not from rig.settings, which Register may
    // write to.
    const DeviceSettings s = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
    EXPECT_EQ(Control<QComboBox>(screen, "Combo1")->currentText().toStdString(), std::to_string(s.TalkerSwitchSeconds));
    Register(screen);
    const auto n = [](int v) { return std::to_string(v); };
    // An empty value is sent as "#", since a command with nothing after the equals sign is not
    // what the window is expected to send.
    const auto orHash = [](const std::string& t) { return t.empty() ? std::string("#") : t; };
    // Joins address and subaddress with a slash: "12" and "5" give "12/5", "12" alone gives "12",
    // and two empty fields give "#".
    const auto address = [&](int entry) {
        const AddressEntry& e = s.ForwardSource[entry];
        return e.Address.empty() && e.Subaddress.empty() ? std::string("#")
                                                         : e.Address + (e.Subaddress.empty() ? "" : "/" + e.Subaddress);
    };
    // The order is part of the check and isn't numeric: AT$D8 goes out before AT$D7. Seven single
    // settings, three targets and three sources make thirteen, with entries 1 to 3 sent under the
    // digits 0 to 2.
    EXPECT_EQ(rig.Sent(),
              (Lines{"AT$D2=" + n(s.PowerFailRing), "AT$D3=" + n(s.PriorityPort), "AT$D5=" + n(s.ThreeWayCall),
                     "AT$D6=" + n(s.TransferInCall), "AT$D8=" + n(s.TalkerSwitchSeconds), "AT$D7=" + n(s.CallForward),
                     "AT$Z5=" + n(s.ForwardAnnounce), "AT$Y0=" + orHash(s.ForwardTarget[1]),
                     "AT$Y1=" + orHash(s.ForwardTarget[2]), "AT$Y2=" + orHash(s.ForwardTarget[3]),
                     "AT$Z0=" + address(1), "AT$Z1=" + address(2), "AT$Z2=" + address(3)}));
    // Registering an untouched window must leave every setting as it was, so loading and reading
    // back the controls loses nothing.
    EXPECT_EQ(rig.settings, s);
}

// Each two-button group shows and sends its own setting: one setting at a
// time holds 1, so a group bound to another setting shows the wrong button.
TEST(TelCommonScreen, EachOptionGroupShowsAndSendsItsOwnSetting) {
    struct Group {
        const char* name;
        // A pointer to member lets one table drive both the setting of the value and the check of
        // its group.
        std::int16_t DeviceSettings::*field;
        const char* command;
    };
    const Group groups[] = {{"Option1", &DeviceSettings::PowerFailRing, "AT$D2="},
                            {"Option2", &DeviceSettings::PriorityPort, "AT$D3="},
                            {"Option3", &DeviceSettings::ThreeWayCall, "AT$D5="},
                            {"Option4", &DeviceSettings::TransferInCall, "AT$D6="},
                            {"Option5", &DeviceSettings::CallForward, "AT$D7="}};
    for (const Group& on : groups) {
        SCOPED_TRACE(on.name);
        ScreenTestRig rig;
        // Comparing addresses tells whether g and on are the same row of the table. It works
        // because both loops run by reference; with copies the addresses would never match.
        for (const Group& g : groups) rig.settings.*g.field = &g == &on ? 1 : 0;
        QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
        for (const Group& g : groups) {
            const std::string selected = std::string(g.name) + (&g == &on ? "(1)" : "(0)");
            EXPECT_TRUE(Control<QRadioButton>(screen, selected.c_str())->isChecked()) << selected;
        }
        Register(screen);
        const Lines sent = rig.Sent();
        for (const Group& g : groups) {
            const std::string command = g.command + std::string(&g == &on ? "1" : "0");
            // The command may stand anywhere in the list here; the order is checked by the test of
            // the thirteen commands.
            EXPECT_NE(std::find(sent.begin(), sent.end(), command), sent.end()) << command;
        }
    }
}

TEST(TelCommonScreen, AnnouncementWithoutATextOfItsOwnShowsAndSendsZero) {
    ScreenTestRig rig;
    // The list has five texts for the values 0 to 4, so 7 has none and the first text is expected
    // in its place.
    rig.settings.ForwardAnnounce = 7;
    QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
    EXPECT_EQ(Control<QComboBox>(screen, "Combo2")->currentText(), "転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし");
    Register(screen);
    ASSERT_EQ(rig.Sent().size(), 13u);
    EXPECT_EQ(rig.Sent()[6], "AT$Z5=0");
    // The replacement is also stored: registering turns the 7 in the settings into the 0 that was
    // shown.
    EXPECT_EQ(rig.settings.ForwardAnnounce, 0);
}

TEST(TelCommonScreen, SubaddressWithoutSourceAddressIsRefusedWithTheFocusOnItsRow) {
    ScreenTestRig rig;
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
    // Without an active window QApplication::focusWidget() would be null and the focus check below
    // would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    Field(screen, "Text3(1)")->setText("");
    Field(screen, "Text4(1)")->setText("45");
    // A second faulty row follows the first, so the test also shows that one message appears and
    // that the focus goes to the earlier row.
    Field(screen, "Text3(2)")->setText("");
    Field(screen, "Text4(2)")->setText("6");
    Register(screen);
    ASSERT_TRUE(screen);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "入力ｴﾗｰ");
    EXPECT_EQ(QApplication::focusWidget(), Field(screen, "Text3(1)"));
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.settings, before);
    screen->close();
    FlushDeletes();
}

TEST(TelCommonScreen, DestinationOnlyRowIsSentWithAnEmptySource) {
    ScreenTestRig rig;
    QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
    // A row without a source is valid as long as its subaddress is empty too; a target alone must
    // not be refused.
    Field(screen, "Text3(0)")->setText("");
    Field(screen, "Text4(0)")->setText("");
    Field(screen, "Text5(0)")->setText("789");
    Register(screen);
    ASSERT_EQ(rig.Sent().size(), 13u);
    // The targets take the places 7 to 9 among the commands and the sources 10 to 12, so row 0 is
    // found at 7 and 10.
    EXPECT_EQ(rig.Sent()[7], "AT$Y0=789");
    EXPECT_EQ(rig.Sent()[10], "AT$Z0=#");
    EXPECT_EQ(rig.settings.ForwardTarget[1], "789");
    EXPECT_EQ(rig.settings.ForwardSource[1], AddressEntry{});
    EXPECT_EQ(rig.link.adapter.Value("AT$Y0?"), "789");
}

TEST(TelCommonScreen, FailureAtTheTimerKeepsTheLaterFields) {
    // Commands count from 1: AT$D2, AT$D3, AT$D5, AT$D6 and then AT$D8, which fails.
    ScreenTestRig rig(FailingScreenCommand(5));  // "AT$D8="
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::TEL12Comm);
    // Each control is moved away from its present value, whatever the rig starts with. Otherwise a
    // setting that was kept could not be told from one that was written.
    Control<QRadioButton>(screen, before.ThreeWayCall == 1 ? "Option3(0)" : "Option3(1)")->click();
    Control<QRadioButton>(screen, before.TransferInCall == 1 ? "Option4(0)" : "Option4(1)")->click();
    Control<QRadioButton>(screen, before.CallForward == 1 ? "Option5(0)" : "Option5(1)")->click();
    Control<QComboBox>(screen, "Combo1")->setCurrentText(before.TalkerSwitchSeconds == 9 ? "2" : "9");
    Control<QComboBox>(screen, "Combo2")->setCurrentIndex(before.ForwardAnnounce == 4 ? 1 : 4);
    Field(screen, "Text5(2)")->setText("55");
    Field(screen, "Text3(2)")->setText("66");
    Register(screen);

    EXPECT_EQ(rig.Sent().size(), 5u);
    // Holds for settings that are 0 or 1: the click above chose the other one.
    EXPECT_EQ(rig.settings.ThreeWayCall, 1 - before.ThreeWayCall);
    EXPECT_EQ(rig.settings.TransferInCall, 1 - before.TransferInCall);
    // The setting of the failing command is taken over as well; those of the commands after it,
    // starting with CallForward, keep their earlier values.
    EXPECT_EQ(rig.settings.TalkerSwitchSeconds, before.TalkerSwitchSeconds == 9 ? 2 : 9);
    EXPECT_EQ(rig.settings.CallForward, before.CallForward);
    EXPECT_EQ(rig.settings.ForwardAnnounce, before.ForwardAnnounce);
    EXPECT_EQ(rig.settings.ForwardTarget, before.ForwardTarget);
    EXPECT_EQ(rig.settings.ForwardSource, before.ForwardSource);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace torva::testing
