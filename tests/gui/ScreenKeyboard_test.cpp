/*
 * Drives the screens by keyboard alone and checks where the focus starts, how Tab travels and what
 * Enter and Esc do. The kScreens table feeds two parameterised suites: ScreenKeyboard runs on
 * every row, SettingsScreenKeyboard only on rows with a Register button. Keys go to whatever
 * QApplication::focusWidget() reports, so a test first opens its screen through OpenActive, which
 * waits for the window to become active. PressKey then flushes deletions, so a QPointer to a
 * screen closed by the key is already null when it is checked.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ScreenTestRig.h"

namespace torva::testing {
namespace {

struct KeyboardCase {
    WindowId screen;
    bool enterCancels;                   // the screen's default button is Cancel
    const char* firstControl;            // where the focus starts
    std::vector<const char*> lastStops;  // the push buttons, the end of the tab order
    const char* registerButton;          // nullptr: the screen registers nothing
};

// Names are either a whole object name, such as Text1(0), or the bare name of a button group, such
// as Option3. The last stops are listed in Tab order, with Cancel at the end on the settings
// screens.
const KeyboardCase kScreens[] = {
    {WindowId::CommDat, true, "Option3", {"Command2", "Command1"}, "Command2"},
    {WindowId::Ana_A, true, "Option9", {"Command1", "Command2"}, "Command1"},
    {WindowId::Ana_B, true, "Option9", {"Command1", "Command2"}, "Command1"},
    {WindowId::TEL12Comm, true, "Option2", {"Command2", "Command1"}, "Command2"},
    {WindowId::Data_1, false, "Text3", {"Command1", "Command2"}, "Command1"},
    {WindowId::Tan_A, false, "Text1(0)", {"Command1", "Command3", "Command2"}, "Command3"},
    {WindowId::Tan_B, false, "Text1(0)", {"Command1", "Command3", "Command2"}, "Command3"},
    // Enter in the folder list opens the folder it names: nothing is sent.
    {WindowId::DLOAD, false, "Dir1", {"Command2", "Command1"}, nullptr},
};

// GoogleTest finds this by argument-dependent lookup and prints the screen's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << WindowName(c.screen); }

// The screen shown and active as the user meets it.
QPointer<ChildScreen> OpenActive(ScreenTestRig& rig, WindowId window) {
    QPointer<ChildScreen> screen = rig.Open(window);

    // A null screen is passed on for the caller's own assertion to report.
    if (screen) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    return screen;
}

// Looks the focus up afresh at each press, since the key before may have moved it. The assertion
// ends only this function, not the calling test.
void PressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
    FlushDeletes();
}

// "Option3(1)" belongs to the group "Option3".
bool InGroup(const QWidget* w, const char* group) {
    // The bracket keeps longer numbers out: "Option1" must match Option1(0) but not Option10(0).
    return w && w->objectName().startsWith(QString::fromLatin1(group) + "(");
}

class ScreenKeyboard : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(ScreenKeyboard, EnterRightAfterOpeningSendsNothing) {
    const KeyboardCase& c = GetParam();
    ScreenTestRig rig;
    QPointer<ChildScreen> screen = OpenActive(rig, c.screen);
    ASSERT_TRUE(screen);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(InGroup(focus, c.firstControl) || focus->objectName() == c.firstControl)
        << focus->objectName().toStdString();
    // A group has to be entered on its selected button, not merely on its first.
    if (auto* button = qobject_cast<QRadioButton*>(focus)) {
        EXPECT_TRUE(button->isChecked());
    }

    PressKey(Qt::Key_Return);
    EXPECT_TRUE(rig.Sent().empty());
    // Checks both directions: CommDat must be gone after Enter, and Data_1 must still be there.
    EXPECT_EQ(!screen, c.enterCancels);
    if (screen) {
        screen->close();
        FlushDeletes();
    }
}

TEST_P(ScreenKeyboard, TabFollowsTheLayoutAndLandsOnSelectedButtonsWithTheSideButtonsLast) {
    const KeyboardCase& c = GetParam();
    ScreenTestRig rig;
    QPointer<ChildScreen> screen = OpenActive(rig, c.screen);
    ASSERT_TRUE(screen);
    std::vector<QWidget*> order;
    // The walk normally ends on returning to its first control. The limit of 200 stops it if the
    // focus circles among later controls without coming back there.
    for (QWidget* focus = QApplication::focusWidget(); focus && order.size() < 200;
         focus = QApplication::focusWidget()) {
        if (!order.empty() && focus == order.front()) break;
        order.push_back(focus);
        PressKey(Qt::Key_Tab);
    }
    // Guards the unsigned subtraction below. With 12 stops and 3 buttons it reads indexes 9, 10
    // and 11.
    ASSERT_GE(order.size(), c.lastStops.size());
    for (std::size_t i = 0; i < c.lastStops.size(); ++i)
        EXPECT_EQ(order[order.size() - c.lastStops.size() + i]->objectName().toStdString(), c.lastStops[i]);

    for (QWidget* w : order) {
        if (auto* button = qobject_cast<QRadioButton*>(w)) {
            // A group is the radio buttons under one parent. If none is both checked and enabled,
            // the focus may land on an unchecked button.
            const bool groupHasSelection = [&] {
                for (auto* other : button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    if (other->isChecked() && other->isEnabled()) return true;
                return false;
            }();
            if (groupHasSelection) {
                EXPECT_TRUE(button->isChecked()) << w->objectName().toStdString();
            }
        }
        // Exactly one side may be true, so a push button must be among the last stops and any
        // other control must not. The search compares text, as each entry is matched against a
        // QString.
        EXPECT_NE(qobject_cast<QPushButton*>(w) == nullptr,
                  std::find(c.lastStops.begin(), c.lastStops.end(), w->objectName()) != c.lastStops.end())
            << w->objectName().toStdString();
    }
    // Every group is one stop.
    std::set<QWidget*> frames;
    for (QWidget* w : order) {
        if (qobject_cast<QRadioButton*>(w)) {
            // The insert reports false when the parent is already in the set, meaning that Tab
            // stopped twice in one group.
            EXPECT_TRUE(frames.insert(w->parentWidget()).second);
        }
    }
    screen->close();
    FlushDeletes();
}

// No screen names a Cancel key: Esc leaves it open, wherever the focus is.
TEST_P(ScreenKeyboard, EscDoesNothing) {
    const KeyboardCase& c = GetParam();
    ScreenTestRig rig;
    QPointer<ChildScreen> screen = OpenActive(rig, c.screen);
    ASSERT_TRUE(screen);
    // Esc is tried on the opening control, then on the last two stops, which Shift+Tab reaches by
    // wrapping round backwards.
    for (int stop = 0; stop < 3; ++stop) {
        SCOPED_TRACE(QApplication::focusWidget()->objectName().toStdString());
        PressKey(Qt::Key_Escape);
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->isVisible());
        PressKey(Qt::Key_Backtab);
    }
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_TRUE(rig.messages.shown.empty());
    screen->close();
    FlushDeletes();
}

// A suite of its own, so that its test can be instantiated with fewer rows. The ScreenKeyboard
// tests are not repeated under it.
class SettingsScreenKeyboard : public ScreenKeyboard {};

TEST_P(SettingsScreenKeyboard, EnterPressesTheFocusedButton) {
    const KeyboardCase& c = GetParam();
    ScreenTestRig rig;
    QPointer<ChildScreen> screen = OpenActive(rig, c.screen);
    ASSERT_TRUE(screen);
    // Shift+Tab from the first control reaches Cancel, then Register.
    PressKey(Qt::Key_Backtab);
    PressKey(Qt::Key_Backtab);
    // Fatal, because Enter on any other control could cancel the screen instead of registering.
    ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.registerButton);
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(rig.Sent().empty());
    EXPECT_TRUE(rig.messages.shown.empty());
}

// Supplies the suffix of each test's name, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
std::string ScreenName(const ::testing::TestParamInfo<KeyboardCase>& info) { return WindowName(info.param.screen); }

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenKeyboard, ::testing::ValuesIn(kScreens), ScreenName);

// Drops rows whose Register button is null. Here that is DLOAD, leaving seven of the eight.
std::vector<KeyboardCase> ScreensThatRegister() {
    std::vector<KeyboardCase> screens;
    for (const KeyboardCase& c : kScreens)
        if (c.registerButton) screens.push_back(c);
    return screens;
}

INSTANTIATE_TEST_SUITE_P(EverySettingsScreen, SettingsScreenKeyboard, ::testing::ValuesIn(ScreensThatRegister()),
                         ScreenName);

}  // namespace
}  // namespace torva::testing
