/*
 * Drives the charges screen against an emulated adapter holding a last and an accumulated charge
 * for each of three ports. Opening sends six queries, fills six boxes and adds the accumulated
 * charges up in a seventh; the clear button asks, resets the three accumulated charges and reads
 * everything again. The tests compare the exact command sequence with the box texts, since a
 * failure part way must leave a known mix of old, new and zero values. Ports are queried in index
 * order, but the boxes and the clears put the data port last.
 */
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

#include "DisplayTestRig.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// AT\Y0 to AT\Y2 fetch the last charges and AT\C00, AT\C10 and AT\C20 the accumulated ones, with
// the port's index as the digit after the letter.
const Lines kReading = {"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10", "AT\\C20"};
// A final 1 instead of 0 resets that port's accumulated charge. TEL1 and TEL2 come before the data
// port, so an error on the way leaves the data port untouched.
const Lines kClearing = {"AT\\C11", "AT\\C21", "AT\\C01"};

emulator::AdapterOptions Charges(PerPortIndex<std::string> last, PerPortIndex<std::string> total) {
    emulator::AdapterOptions options;
    options.lastCharges = last;
    options.totalCharges = total;
    return options;
}

// The seven boxes' texts, Text1 to Text7.
std::vector<QString> Boxes(QWidget* screen) {
    std::vector<QString> texts;
    for (int i = 1; i <= 7; ++i) {
        auto* box = Control<QLineEdit>(screen, QString("Text%1").arg(i));
        texts.push_back(box ? box->text() : QString("missing"));
    }
    return texts;
}

std::vector<QString> Texts(std::initializer_list<const char*> texts) {
    std::vector<QString> list;
    for (const char* t : texts) list.push_back(QString::fromUtf8(t));
    return list;
}

TEST(Charges, EachPortInItsBoxAndTheTotalAsAPlainNumber) {
    // Index 0 data port, 1 TEL1, 2 TEL2; the boxes go TEL1, TEL2, data port.
    DisplayTestRig rig(Charges({"7", "12345678901234", "1 0"}, {"0", "120", "30"}));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    ASSERT_TRUE(screen);
    EXPECT_EQ(rig.Sent(), kReading);
    // Text1 keeps the first 11 of the 14 digits. Text4 to Text6 hold the accumulated charges in
    // box order, and Text7 is 120 + 30 + 0 = 150.
    EXPECT_EQ(Boxes(screen), Texts({"12345678901", "1 0", "7", "120", "30", "0", "150"}));
    EXPECT_EQ(rig.display.LastCharge[1], "12345678901234");  // only the box cuts
    EXPECT_FALSE(rig.link.state.DeviceBusy);
    auto* total = Control<QLineEdit>(screen, "Text7");
    EXPECT_TRUE(total->isReadOnly());
    // alignment() also carries the vertical flags, so they are masked off before the comparison.
    EXPECT_EQ(total->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(Control<QLineEdit>(screen, "Text1")->maxLength(), 11);
    EXPECT_EQ(total->maxLength(), 12);
    EXPECT_EQ(Control<QPushButton>(screen, "Command1")->geometry(), QRect(496, 272, 57, 25));
}

TEST(Charges, LabelsBesideTheirBoxes) {
    DisplayTestRig rig;
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    ASSERT_TRUE(screen);
    const char* const captions[] = {"ＴＥＬ１ポート", "ＴＥＬ２ポート", "データポート", "ＴＥＬ１ポート",
                                    "ＴＥＬ２ポート", "データポート",   "合計"};
    for (int i = 1; i <= 7; ++i) {
        auto* label = Control<QLabel>(screen, QString("Label%1").arg(i));
        // The yen labels follow the seven captions in number: Label8 belongs to Text1 and Label14
        // to Text7.
        auto* yen = Control<QLabel>(screen, QString("Label%1").arg(i + 7));
        auto* box = Control<QLineEdit>(screen, QString("Text%1").arg(i));
        ASSERT_TRUE(label && yen && box) << i;
        EXPECT_EQ(label->text(), QString::fromUtf8(captions[i - 1])) << i;
        EXPECT_EQ(yen->text(), "円") << i;
        // Same row, label left of the box, yen right of it.
        EXPECT_EQ(label->parentWidget(), box->parentWidget()) << i;
        // Geometry is relative to the parent widget, so the position checks below hold only if all
        // three share one.
        EXPECT_EQ(yen->parentWidget(), box->parentWidget()) << i;
        EXPECT_LT(label->geometry().right(), box->geometry().left()) << i;
        EXPECT_GT(yen->geometry().left(), box->geometry().right()) << i;
        // Labels and boxes may differ in height, so their centres may lie up to 3 pixels apart.
        EXPECT_LT(std::abs(label->geometry().center().y() - box->geometry().center().y()), 4) << i;
        EXPECT_LT(std::abs(yen->geometry().center().y() - box->geometry().center().y()), 4) << i;
    }
}

TEST(Charges, LettersAreShownAsTheyCameAndCountZero) {
    DisplayTestRig rig(Charges({"0", "0", "0"}, {"2.5", "abc", "1 200"}));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    // The sum takes "abc" as 0, ignores the blank in "1 200" and keeps the fraction: 0 + 1200 +
    // 2.5 = 1202.5. The boxes themselves show the text unchanged.
    EXPECT_EQ(Boxes(screen), Texts({"0", "0", "0", "abc", "1 200", "2.5", "1202.5"}));
}

TEST(Charges, TheFirstQueryFailingLeavesEveryBoxAtZero) {
    DisplayTestRig rig(FailingScreenCommand(1, Charges({"1", "2", "3"}, {"4", "5", "6"})));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(Boxes(screen), Texts({"0", "0", "0", "0", "0", "0", "0"}));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    // The first error ends the whole reading; none of the other five queries goes out.
    EXPECT_EQ(rig.Sent(), Lines{"AT\\Y0"});
    EXPECT_FALSE(rig.link.state.DeviceBusy);
}

TEST(Charges, AGroupIsShownOnlyWhenAllItsQueriesSucceeded) {
    // AT\C10 fails: the last charges are shown, no accumulated one is.
    DisplayTestRig rig(FailingScreenCommand(5, Charges({"1", "2", "3"}, {"4", "5", "6"})));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    EXPECT_EQ(Boxes(screen), Texts({"2", "3", "1", "0", "0", "0", "0"}));
    // AT\C00 was answered before the failure, so its value is stored even though Text6 still shows
    // 0.
    EXPECT_EQ(rig.display.TotalCharge[0], "4");
}

TEST(Charges, ClearResetsTel1Tel2DataPortAndReadsAgainWhileRefusingToClose) {
    DisplayTestRig rig(Charges({"1", "2", "3"}, {"40", "50", "60"}));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    auto* clear = Control<QPushButton>(screen, "Command1");
    auto* back = Control<QPushButton>(screen, "Command2");
    bool lockedWhileBusy = true;
    bool closed = false;
    rig.link.serial.SetYieldHook([&] {
        lockedWhileBusy = lockedWhileBusy && rig.link.state.DeviceBusy && !clear->isEnabled() && !back->isEnabled() &&
                          !Control<QLineEdit>(screen, "Text7")->isEnabled();
        // Three ways out are tried at each yield: closing the window, the back button, and Return,
        // which otherwise presses that button.
        screen->close();
        back->click();
        QTest::keyClick(screen, Qt::Key_Return);
        closed = closed || !screen || !screen->isVisible();
    });
    QTest::mouseClick(clear, Qt::LeftButton);
    rig.link.serial.SetYieldHook({});
    FlushDeletes();

    ASSERT_EQ(rig.messages.shown.size(), 1u);
    const MessageBox& question = rig.messages.shown[0];
    EXPECT_EQ(question.text, "累積料金情報をｸﾘｱします。");
    EXPECT_EQ(question.title, "ｸﾘｱ");
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
    // Six queries at opening, three clears and six queries again make 15 commands in this order.
    Lines expected = kReading;
    expected.insert(expected.end(), kClearing.begin(), kClearing.end());
    expected.insert(expected.end(), kReading.begin(), kReading.end());
    EXPECT_EQ(rig.Sent(), expected);
    EXPECT_TRUE(lockedWhileBusy);
    EXPECT_FALSE(closed);
    ASSERT_TRUE(screen);
    // The last charges are not touched by the clear; only the accumulated ones and their sum drop
    // to 0.
    EXPECT_EQ(Boxes(screen), Texts({"2", "3", "1", "0", "0", "0", "0"}));
    EXPECT_TRUE(clear->isEnabled() && back->isEnabled());
    EXPECT_FALSE(rig.link.state.DeviceBusy);
}

TEST(Charges, ErrorToTheTel2ClearStopsTheClear) {
    emulator::AdapterOptions options = Charges({"1", "2", "3"}, {"40", "50", "60"});
    options.errorOn = "AT\\C21";
    DisplayTestRig rig(options);
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    QTest::mouseClick(Control<QPushButton>(screen, "Command1"), Qt::LeftButton);
    Lines expected = kReading;
    // The second clear is refused, so AT\C01 is not sent and nothing is read again. The sum
    // therefore stays at the 50 + 60 + 40 = 150 of the opening, although TEL1 already shows 0.
    expected.insert(expected.end(), {"AT\\C11", "AT\\C21"});
    EXPECT_EQ(rig.Sent(), expected);
    // TEL1 cleared; TEL2, the data port and the total as they were.
    EXPECT_EQ(Boxes(screen), Texts({"2", "3", "1", "0", "60", "40", "150"}));
    // The first message is the question before the clear, the second the error.
    ASSERT_EQ(rig.messages.shown.size(), 2u);
    EXPECT_EQ(rig.messages.shown[1].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    EXPECT_TRUE(Control<QPushButton>(screen, "Command1")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(screen, "Command2")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(screen, "Text4")->isEnabled());
    EXPECT_FALSE(rig.link.state.DeviceBusy);
}

// The clear sets the total to "0" with the data port's clear; a re-read
// that fails then leaves it so.
TEST(Charges, AClearWhoseReReadFailsShowsZeroesInTheTotals) {
    // Command 10 is the first query of the second reading, after 6 queries and 3 clears.
    DisplayTestRig rig(FailingScreenCommand(10, Charges({"1", "2", "3"}, {"40", "50", "60"})));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    QTest::mouseClick(Control<QPushButton>(screen, "Command1"), Qt::LeftButton);
    Lines expected = kReading;
    expected.insert(expected.end(), kClearing.begin(), kClearing.end());
    expected.push_back("AT\\Y0");
    EXPECT_EQ(rig.Sent(), expected);
    EXPECT_EQ(Boxes(screen), Texts({"2", "3", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(rig.messages.shown.back().text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    EXPECT_FALSE(rig.link.state.DeviceBusy);
}

TEST(Charges, CancelledClearSendsNothingAndEnterPressesBack) {
    DisplayTestRig rig;
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command2", "Kakin");
    rig.messages.answers = {MessageAnswer::Cancel};
    QTest::mouseClick(Control<QPushButton>(screen, "Command1"), Qt::LeftButton);
    EXPECT_EQ(rig.Sent(), kReading);

    // Return in a text box presses the back button here, whereas on the records screen it does
    // nothing unless a button has the focus.
    auto* box = Control<QLineEdit>(screen, "Text5");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    FlushDeletes();
    EXPECT_FALSE(screen);
    EXPECT_TRUE(rig.menu->isVisible());
}

}  // namespace
}  // namespace torva::testing
