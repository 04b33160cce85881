/*
 * Drives the call records screen, opened from the display menu, against an emulated adapter whose
 * records each test sets. Opening reads the records with AT\H0 and breaks long lines; the clear
 * button asks first, erases with AT%Z and reads again, this time without breaking lines. The tests
 * compare three things: the commands sent, the text kept in CallLogText and the lines in the box.
 * A yield hook lets one test act while the clear is still in progress, and numbered failures stop
 * the exchange at a chosen command.
 */
#include <QFontInfo>
#include <QPlainTextEdit>

#include "DisplayTestRig.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

emulator::AdapterOptions Records(const std::string& records) {
    emulator::AdapterOptions options;
    options.callRecords = records;
    return options;
}

std::string Line(std::size_t length, char c) { return std::string(length, c); }

// What the box shows, line by line (Qt keeps no CR of its own).
QStringList ShownLines(QWidget* screen) {
    auto* box = Control<QPlainTextEdit>(screen, "Text1");
    // A box that cannot be found gives the line "missing", so the comparison fails with a readable
    // difference.
    return box ? box->toPlainText().split('\n') : QStringList{"missing"};
}

QStringList LinesOf(const std::string& text) {
    // The pairs must be replaced before the lone CRs, or each CR LF would count as two breaks.
    // "\r\r\n\n" first becomes "\r\n\n" and then "\n\n\n", which is three breaks. The explicit
    // length keeps embedded NULs.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
        .replace("\r\n", "\n")
        .replace('\r', '\n')
        .split('\n');
}

TEST(CallRecords, LongLinesAreBrokenAtOpening) {
    struct Case {
        const char* what;
        std::string record;
        std::string shown;
    };
    // A CR LF goes in after every 70th character of a line, and the line's own CR counts. So 75
    // characters give 70 + 5, exactly 70 are followed by an empty line, and with 69 the break
    // falls between the CR and its LF. NULs turn into blanks.
    const Case cases[] = {
        {"75 characters", Line(75, 'a') + "\r\n", Line(70, 'a') + "\r\n" + Line(5, 'a') + "\r\n"},
        {"70 characters", Line(70, 'b') + "\r\n", Line(70, 'b') + "\r\n\r\n"},
        {"69 characters: the CR is the 70th", Line(69, 'c') + "\r\n", Line(69, 'c') + "\r\r\n\n"},
        {"NULs", "d\0d\0\r\n"s, "d d \r\n"},
    };
    // All cases go into one record text, so a count that failed to start again at each new line
    // would shift the breaks of the next case.
    std::string records;
    std::string shown;
    for (const Case& c : cases) {
        records += c.record;
        shown += c.shown;
    }
    DisplayTestRig rig(Records(records));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command3", "Kousin");
    ASSERT_TRUE(screen);
    EXPECT_EQ(rig.Sent(), Lines{"AT\\H0"});
    EXPECT_EQ(rig.display.CallLogText, shown);
    EXPECT_EQ(ShownLines(screen), LinesOf(shown));
    auto* box = Control<QPlainTextEdit>(screen, "Text1");
    EXPECT_TRUE(box->isReadOnly());
    // At 15 twips to the pixel, 7104 / 15 = 473.6 and 4692 / 15 = 312.8, both cut to whole pixels;
    // 240 / 15 = 16.
    EXPECT_EQ(box->geometry(), QRect(16, 16, 473, 312));  // 7104 x 4692 twips at 240, 240
    EXPECT_EQ(box->font().family(), kGothic);
    EXPECT_FALSE(rig.link.state.DeviceBusy);
}

TEST(CallRecords, AfterAClearTheRecordsAreShownWithoutBreaks) {
    DisplayTestRig rig(Records(Line(75, 'a') + "\r\n"));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command3", "Kousin");
    auto* clear = Control<QPushButton>(screen, "Command1");
    auto* back = Control<QPushButton>(screen, "Command2");
    QStringList shownAfterErase;
    bool closed = false;
    bool lockedWhileBusy = true;
    rig.link.serial.SetYieldHook([&] {
        // Once false, this stays false, so a single yield with a button enabled or the busy flag
        // down fails the test.
        lockedWhileBusy = lockedWhileBusy && rig.link.state.DeviceBusy && !clear->isEnabled() && !back->isEnabled();
        if (rig.Sent().back() == "AT%Z") {
            // A call ends between the erase and the read.
            shownAfterErase = ShownLines(screen);
            rig.link.adapter.SetCallRecords(Line(75, 'z') + "\0\r\n"s);
        }
        // Both ways out are tried at each yield, and the screen must survive them while the
        // adapter is busy.
        screen->close();
        back->click();
        closed = closed || !screen || !screen->isVisible();
    });
    QTest::mouseClick(clear, Qt::LeftButton);
    rig.link.serial.SetYieldHook({});
    // A screen that was closed and only waits for deletion would be gone after this, leaving the
    // QPointer null.
    FlushDeletes();

    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "通信記録ををｸﾘｱします。");
    EXPECT_EQ(rig.messages.shown[0].title, "ｸﾘｱ");
    EXPECT_EQ(rig.messages.shown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(rig.Sent(), (Lines{"AT\\H0", "AT%Z", "AT\\H0"}));
    EXPECT_EQ(shownAfterErase, QStringList{""});
    // The 75 characters stay on one line here, unlike at opening, while the NUL still becomes a
    // blank.
    EXPECT_EQ(rig.display.CallLogText, Line(75, 'z') + " \r\n");
    EXPECT_EQ(ShownLines(screen), (QStringList{QString(75, 'z') + " ", ""}));
    EXPECT_TRUE(lockedWhileBusy);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(clear->isEnabled() && back->isEnabled());
    EXPECT_FALSE(rig.link.state.DeviceBusy);
}

TEST(CallRecords, FailuresKeepOrEmptyTheBoxAsTheyShould) {
    {
        SCOPED_TRACE("read fails at opening");
        // The number counts the commands the screen sends: 1 is the read at opening, 2 the erase
        // and 3 the read that follows it.
        DisplayTestRig rig(FailingScreenCommand(1, Records("abc\r\n")));
        QPointer<ChildScreen> screen = rig.OpenFromMenu("Command3", "Kousin");
        ASSERT_TRUE(screen);
        EXPECT_EQ(ShownLines(screen), QStringList{""});
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    }
    {
        SCOPED_TRACE("erase fails");
        emulator::AdapterOptions options = Records("abc\r\n");
        options.errorOn = "AT%Z";
        DisplayTestRig rig(options);
        QPointer<ChildScreen> screen = rig.OpenFromMenu("Command3", "Kousin");
        QTest::mouseClick(Control<QPushButton>(screen, "Command1"), Qt::LeftButton);
        EXPECT_EQ(rig.Sent(), (Lines{"AT\\H0", "AT%Z"}));
        // The box is emptied only once the erase has succeeded, so a refused one leaves the old
        // text. "abc\r\n" splits into "abc" and an empty last line.
        EXPECT_EQ(ShownLines(screen), (QStringList{"abc", ""}));
        EXPECT_EQ(rig.messages.shown.back().text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    }
    {
        SCOPED_TRACE("read fails after the erase");
        DisplayTestRig rig(FailingScreenCommand(3, Records("abc\r\n")));
        QPointer<ChildScreen> screen = rig.OpenFromMenu("Command3", "Kousin");
        QTest::mouseClick(Control<QPushButton>(screen, "Command1"), Qt::LeftButton);
        EXPECT_EQ(rig.Sent(), (Lines{"AT\\H0", "AT%Z", "AT\\H0"}));
        EXPECT_EQ(ShownLines(screen), QStringList{""});
        EXPECT_EQ(rig.messages.shown.back().text, "ATｺﾏﾝﾄﾞｴﾗｰ");
        EXPECT_TRUE(Control<QPushButton>(screen, "Command1")->isEnabled());
        EXPECT_FALSE(rig.link.state.DeviceBusy);
    }
}

TEST(CallRecords, CancelAtTheEraseQuestionSendsNothing) {
    DisplayTestRig rig(Records("abc\r\n"));
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command3", "Kousin");
    rig.messages.answers = {MessageAnswer::Cancel};
    QTest::mouseClick(Control<QPushButton>(screen, "Command1"), Qt::LeftButton);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "通信記録ををｸﾘｱします。");
    EXPECT_EQ(rig.Sent(), Lines{"AT\\H0"});
    EXPECT_EQ(ShownLines(screen), (QStringList{"abc", ""}));
    // The adapter itself is asked too, since an unchanged box alone would not prove that the
    // records survived.
    EXPECT_EQ(rig.link.adapter.CallRecords(), "abc\r\n");
    EXPECT_TRUE(Control<QPushButton>(screen, "Command1")->isEnabled());
    EXPECT_FALSE(rig.link.state.DeviceBusy);
}

TEST(CallRecords, EnterPressesOnlyAFocusedButton) {
    DisplayTestRig rig;
    QPointer<ChildScreen> screen = rig.OpenFromMenu("Command3", "Kousin");
    auto* box = Control<QPlainTextEdit>(screen, "Text1");
    // Return in the read-only box must neither start the clear nor leave the screen; the same key
    // on the focused back button closes it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    FlushDeletes();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(rig.messages.shown.empty());
    auto* back = Control<QPushButton>(screen, "Command2");
    back->setFocus();
    QTest::keyClick(back, Qt::Key_Return);
    FlushDeletes();
    EXPECT_FALSE(screen);
    EXPECT_TRUE(rig.menu->isVisible());
}

}  // namespace
}  // namespace torva::testing
