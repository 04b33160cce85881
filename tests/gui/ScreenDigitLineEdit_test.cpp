/*
 * Checks the digit-only edit field: what it keeps of typed, pasted and program-set text, where the
 * caret ends up, how the length limit applies and what it tells the input method. User input goes
 * in through key events and the clipboard, program text through setText and SetProgramText, and
 * both routes must end in the same digits-only text. They differ at the limit, which restrains the
 * user but not a stored value.
 */
#include <QApplication>
#include <QClipboard>
#include <QInputMethodQueryEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "screens/windows/DigitLineEdit.h"

namespace torva {
namespace {

// One edit: the starting text and caret, the input, and the text and caret expected afterwards.
// Each row fills either typed or pasted and leaves the other empty, which skips that step.
struct EditCase {
    const char* what;
    QString before;
    int caret;
    QString typed;   // typed key by key
    QString pasted;  // pasted in one go
    QString shown;
    int shownCaret;
};

TEST(DigitLineEdit, FiltersTypingAndPastingWithTheCaretRule) {
    // Where characters are dropped, the expected carets fit one rule: the caret after the raw
    // insertion, less one, but no further than the end of the filtered text. Pasting ab after the
    // 1 of 12 gives 1ab2 with the caret at 3, hence 2; pasting 1-2-3 gives 5, then 4, held to 3.
    const EditCase cases[] = {
        {"letter typed between 12 and 3", "123", 2, "a", "", "123", 2},
        {"1-2-3 pasted into an empty field", "", 0, "", "1-2-3", "123", 3},
        {"ab pasted after the 1 of 12", "12", 1, "", "ab", "12", 2},
        {"digits typed", "1", 1, "23", "", "123", 3},
        {"full-width digit pasted at the end", "12", 2, "", "３", "12", 2},
        {"full-width digit pasted at the start", "12", 0, "", "３", "12", 0},
    };
    for (const EditCase& c : cases) {
        DigitLineEdit edit("Text1", 32, nullptr);
        edit.setText(c.before);
        edit.setCursorPosition(c.caret);
        if (!c.typed.isEmpty()) QTest::keyClicks(&edit, c.typed);
        if (!c.pasted.isEmpty()) {
            QApplication::clipboard()->setText(c.pasted);
            edit.paste();
        }
        EXPECT_EQ(edit.text(), c.shown) << c.what;
        EXPECT_EQ(edit.cursorPosition(), c.shownCaret) << c.what;
        EXPECT_FALSE(edit.hasSelectedText()) << c.what;
    }
}

TEST(DigitLineEdit, ProgramTextsAreFilteredToo) {
    DigitLineEdit edit("Text1", 32, nullptr);
    edit.SetProgramText("1-2#3");
    EXPECT_EQ(edit.text(), "123");
    edit.setText("4 5");
    EXPECT_EQ(edit.text(), "45");
    // Removing the 5 shows that setText left the caret at the end and that ordinary editing still
    // works after filtering.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "4");
}

TEST(DigitLineEdit, LimitHoldsBackTheUserButNotAStoredValue) {
    DigitLineEdit edit("Text2", 19, nullptr);
    QTest::keyClicks(&edit, QString(25, '7'));
    EXPECT_EQ(edit.text(), QString(19, '7'));

    // A stored value with separators still shows every digit, from its
    // start; the user can shorten it but never lengthen it past the limit.
    edit.SetProgramText(QString("12-34-") + QString(19, '5'));
    // 4 + 19 = 23 digits, four more than the limit of 19, and none is cut off.
    EXPECT_EQ(edit.text(), QString("1234") + QString(19, '5'));
    EXPECT_EQ(edit.cursorPosition(), 0);
    // The steps share one field and depend on their order, each starting from the text and caret
    // the last one left. The lengths run 23, 23, 21, 21, 17, 19.
    const struct {
        const char* what;
        std::function<void()> edit;
        int length;
        int caret;
    } steps[] = {
        {"typed at the start", [&] { QTest::keyClick(&edit, Qt::Key_9); }, 23, 0},
        {"typed at the end",
         [&] {
             QTest::keyClick(&edit, Qt::Key_End);
             QTest::keyClick(&edit, Qt::Key_9);
         },
         23, 23},
        {"two deleted",
         [&] {
             QTest::keyClick(&edit, Qt::Key_Backspace);
             QTest::keyClick(&edit, Qt::Key_Backspace);
         },
         21, 21},
        {"typed after shortening",
         [&] {
             // At 21 digits the text is shorter than before but still over 19, so the typed 9 is
             // refused.
             QTest::keyClick(&edit, Qt::Key_Home);
             QTest::keyClick(&edit, Qt::Key_9);
         },
         21, 0},
        {"shortened below the limit",
         [&] {
             for (int i = 0; i < 4; ++i) QTest::keyClick(&edit, Qt::Key_Delete);
         },
         17, 0},
        {"pasted into the room left",
         [&] {
             // With 17 digits there is room for two, so only 12 of 1234 goes in and the caret
             // stops after it.
             QApplication::clipboard()->setText("1234");
             edit.paste();
         },
         19, 2},
    };
    for (const auto& step : steps) {
        step.edit();
        EXPECT_EQ(edit.text().size(), step.length) << step.what;
        EXPECT_EQ(edit.cursorPosition(), step.caret) << step.what;
    }
    // Deleting four at the start removed the stored 1234 and left 17 fives, so the pasted 12 now
    // stands directly before them.
    EXPECT_TRUE(edit.text().startsWith("1255")) << edit.text().toStdString();
}

TEST(DigitLineEdit, AProgramTextOpensAtItsStart) {
    DigitLineEdit edit("Text1", 32, nullptr);
    // Too narrow for 32 digits, so the caret position decides which part of the number is seen.
    edit.resize(60, 20);
    edit.show();
    for (const QString& stored : {QString(32, '8'), QString("1-2#3"), QString()}) {
        edit.SetProgramText(stored);
        EXPECT_EQ(edit.cursorPosition(), 0) << stored.toStdString();
    }
}

// The input method asks the focused field whether it takes composition; a
// field that says no gets plain key presses, so typed digits stay ASCII.
TEST(DigitLineEdit, InputMethodIsOffAndAsksForPlainDigits) {
    DigitLineEdit edit("Text1", 32, nullptr);
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QApplication::sendEvent(&edit, &query);
    // Passes if the field ignores the query or answers it with false; either way no composition is
    // offered.
    EXPECT_FALSE(query.isAccepted() && query.value(Qt::ImEnabled).toBool());
    EXPECT_TRUE(edit.inputMethodHints() & Qt::ImhDigitsOnly);

    // Pasted full-width digits are still dropped by the filter.
    QApplication::clipboard()->setText("１2３");
    edit.paste();
    EXPECT_EQ(edit.text(), "2");
}

}  // namespace
}  // namespace torva
