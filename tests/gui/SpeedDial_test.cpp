/*
 * Drives the two speed-dial windows through a ScreenTestRig: a test opens a window, edits fields,
 * clicks buttons and then compares the commands sent, the settings and the recorded message boxes.
 * Tan_A works on SpeedDial[1] with the commands AT&Z100 to AT&Z119, Tan_B on SpeedDial[2] with
 * AT&Z200 to AT&Z219. The window is held in a QPointer, so a null pointer after a click means that
 * it closed, while a live one means that it stayed open.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScreenTestRig.h"
#include "screens/windows/WidgetControls.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// Pending deletions run before the return, so a window that closes on the click has already turned
// the caller's QPointer null. Pointers to its controls are dangling from then on.
void Click(ChildScreen* screen, const char* button) {
    QTest::mouseClick(Control<QPushButton>(screen, button), Qt::LeftButton);
    FlushDeletes();
}

// The array picks the column, Text1 for the address and Text2 for the subaddress; entry runs from
// 0 to 19.
QLineEdit* Field(ChildScreen* screen, const char* array, int entry) {
    return Control<QLineEdit>(screen, ControlArrayName(array, entry));
}

TEST(SpeedDialScreen, RowsStandAtTheirPlacesAndShowTheTable) {
    ScreenTestRig rig;
    // The hyphen is there to be filtered out: the field is expected to show "12".
    rig.settings.SpeedDial[2][5] = {"0312", "1-2"};
    // 32 and 19 digits, exactly the maximum lengths of the two fields, so nothing may be cut off.
    const std::string longAddress = "01234567890123456789012345678901", longSubaddress = "1234567890123456789";
    rig.settings.SpeedDial[2][6] = {longAddress, longSubaddress};
    QPointer<ChildScreen> screen = rig.Open(WindowId::Tan_B);
    for (int entry : {0, 9, 19}) {
        // Rows are 240 twips apart at 15 twips to the pixel: entry 9 stands at 2520 / 15 = 168.
        const int top = (360 + 240 * entry) / 15;
        EXPECT_EQ(Control<QLabel>(screen, ControlArrayName("Label1", entry))->text(),
                  QStringLiteral("%1").arg(entry, 2, 10, QChar('0')));
        EXPECT_EQ(Field(screen, "Text1", entry)->geometry().top(), top);
        EXPECT_EQ(Field(screen, "Text1", entry)->width(), 3015 / 15);
        EXPECT_EQ(Field(screen, "Text2", entry)->width(), 1815 / 15);
        EXPECT_GT(Field(screen, "Text2", entry)->x(), Field(screen, "Text1", entry)->x());
    }
    EXPECT_EQ(Field(screen, "Text1", 5)->text(), "0312");
    EXPECT_EQ(Field(screen, "Text2", 5)->text(), "12");
    // Longer than their boxes, they open at their first digit.
    EXPECT_EQ(Field(screen, "Text1", 6)->text().toStdString(), longAddress);
    EXPECT_EQ(Field(screen, "Text1", 6)->cursorPosition(), 0);
    EXPECT_EQ(Field(screen, "Text2", 6)->cursorPosition(), 0);
    EXPECT_EQ(Field(screen, "Text1", 0)->maxLength(), 32);
    EXPECT_EQ(Field(screen, "Text2", 0)->maxLength(), 19);
    EXPECT_EQ(Control<QPushButton>(screen, "Command1")->geometry(), QRect(496, 232, 57, 25));
    screen->close();
    FlushDeletes();
}

TEST(SpeedDialScreen, ClearAllThenRegisterEmptiesEveryEntry) {
    ScreenTestRig rig;
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Tan_A);
    // Clearing touches the fields alone: the window stays open and nothing is sent until Command3
    // is clicked.
    Click(screen, "Command1");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_TRUE(rig.Sent().empty());
    Click(screen, "Command3");
    Lines expected;
    for (int entry = 0; entry < 20; ++entry)
        expected.push_back("AT&Z1" + std::string(entry < 10 ? "0" : "") + std::to_string(entry) + "=#");
    EXPECT_EQ(rig.Sent(), expected);
    for (const AddressEntry& e : rig.settings.SpeedDial[1]) EXPECT_EQ(e, AddressEntry{});
    EXPECT_EQ(rig.settings.SpeedDial[2], before.SpeedDial[2]);
    // The adapter reads back an empty entry, so "#" erased the number instead of being stored as
    // text.
    EXPECT_EQ(rig.link.adapter.Value("AT&Z100?"), "");
}

TEST(SpeedDialScreen, ClearAllThenCancelChangesNothing) {
    ScreenTestRig rig;
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Tan_A);
    Click(screen, "Command1");
    Click(screen, "Command2");
    EXPECT_FALSE(screen);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.settings, before);
    screen = rig.Open(WindowId::Tan_A);
    EXPECT_EQ(Field(screen, "Text1", 0)->text().toStdString(), before.SpeedDial[1][0].Address);
    screen->close();
    FlushDeletes();
}

TEST(SpeedDialScreen, SubaddressWithoutAddressIsRefusedWithTheFocusOnItsRow) {
    ScreenTestRig rig;
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Tan_A);
    // QApplication::focusWidget() reports a widget only while a window of the program is active,
    // so the focus check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // Valid rows before the faulty one show that the focus goes to the row at fault and not simply
    // to the first.
    for (int entry = 0; entry < 3; ++entry) {
        Field(screen, "Text1", entry)->setText("100");
        Field(screen, "Text2", entry)->setText("1");
    }
    Field(screen, "Text1", 3)->setText("");
    Field(screen, "Text2", 3)->setText("5");
    Click(screen, "Command3");
    ASSERT_TRUE(screen);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "入力ｴﾗｰ");
    EXPECT_EQ(QApplication::focusWidget(), Field(screen, "Text1", 3));
    // Rows 0 to 2 were valid and still not sent, so the whole table is checked before the first
    // command goes out.
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.settings, before);
    screen->close();
    FlushDeletes();
}

TEST(SpeedDialScreen, Tel2EntriesCarryTheirTwoDigitNumber) {
    ScreenTestRig rig;
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Tan_B);
    Field(screen, "Text1", 5)->setText("0451234567");
    Field(screen, "Text2", 5)->setText("");
    Field(screen, "Text1", 7)->setText("123");
    Field(screen, "Text2", 7)->setText("45");
    Click(screen, "Command3");
    const Lines sent = rig.Sent();
    ASSERT_EQ(sent.size(), 20u);
    EXPECT_EQ(sent[5], "AT&Z205=0451234567");
    EXPECT_EQ(sent[7], "AT&Z207=123/45");
    // rfind with position 0 is a test for the prefix; the number that follows depends on the rig's
    // settings.
    EXPECT_EQ(sent[19].rfind("AT&Z219=", 0), 0u);
    EXPECT_EQ(rig.settings.SpeedDial[1], before.SpeedDial[1]);
    EXPECT_EQ(rig.settings.SpeedDial[2][7], (AddressEntry{"123", "45"}));
}

TEST(SpeedDialScreen, FailureAtEntry07KeepsTheLaterEntriesAndLocksAllThreeButtonsMeanwhile) {
    ScreenTestRig rig(FailingScreenCommand(8));  // entry 07
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Tan_A);
    for (int entry = 0; entry < 20; ++entry) {
        Field(screen, "Text1", entry)->setText(QString::number(500 + entry));
        Field(screen, "Text2", entry)->setText("");
    }
    bool locked = true;
    // The hook looks at the buttons while the click on Command3 is still being handled. One
    // enabled button at one call makes locked false for good.
    rig.link.serial.SetYieldHook([&] {
        for (const char* button : {"Command1", "Command2", "Command3"})
            locked = locked && !screen->findChild<QPushButton*>(button)->isEnabled();
    });
    Click(screen, "Command3");
    EXPECT_TRUE(locked);
    EXPECT_EQ(rig.Sent().size(), 8u);
    for (int entry = 0; entry < 20; ++entry) {
        // The entry whose command failed counts as taken over: entries 0 to 7 hold 500 to 507,
        // entries 8 to 19 their earlier values.
        const AddressEntry expected =
            entry <= 7 ? AddressEntry{std::to_string(500 + entry), ""} : before.SpeedDial[1][entry];
        EXPECT_EQ(rig.settings.SpeedDial[1][entry], expected) << entry;
    }
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    // Unlike refused input, a failed command closes the window.
    EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace torva::testing
