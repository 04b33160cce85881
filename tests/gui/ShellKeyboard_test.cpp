/*
 * Drives the main window and the port selection by key presses and checks where the focus goes and
 * what Enter presses. FocusName and PressKey both work on the application's focus widget, so a
 * test must first show its window and wait until it is active. The order of the steps matters,
 * since a key starts from the focus the previous one left.
 */
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/windows/ChildScreen.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/StartUpWindows.h"
#include "support/AppHarness.h"

namespace torva::testing {
namespace {

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(none)");
}

// A fatal assertion in a helper ends just the helper, so without focus the key is skipped and the
// test runs on.
void PressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
}

TEST(MainWindowKeyboard, TabRunsDownEachColumnAndEnterPressesTheFocusedButton) {
    SetUpLikeTheProgram();
    AppHarness app;
    app.serial.SetYieldHook([] { QCoreApplication::processEvents(); });
    MainWindow window(app.context, app.folder.Path());
    std::vector<std::string> requested;
    window.SetScreenFactory([&](WindowId screen, AppContext&, QWidget*) -> ChildScreen* {
        requested.push_back(WindowName(screen));
        return nullptr;
    });
    ASSERT_TRUE(window.Start());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    std::vector<std::string> order;
    // The name is noted before Tab, so ten rounds list ten stops and the tenth Tab must wrap from
    // Command10 to Command1.
    for (int i = 0; i < 10; ++i) {
        order.push_back(FocusName().toStdString());
        PressKey(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Command1", "Command2", "Command3", "Command4", "Command5", "Command9",
                                               "Command6", "Command7", "Command8", "Command10"}));
    ASSERT_EQ(FocusName(), "Command1");
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(requested, std::vector<std::string>{"Ana_A"});

    // Closing asks whether to save, so the answer has to be queued first.
    app.messages.answers = {MessageAnswer::No};
    window.close();
}

TEST(PortSelectionKeyboard, FocusStartsOnTheFailedPortAndEnterPressesOnlyAFocusedButton) {
    SetUpLikeTheProgram();
    // Option indexes are one below the port number: port 7 is Option(6).
    PortSelectionWindow selection(7);
    selection.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&selection));
    EXPECT_EQ(FocusName(), "Option(6)");

    PressKey(Qt::Key_Return);  // on an option button: nothing
    EXPECT_TRUE(selection.isVisible());

    PressKey(Qt::Key_Down);  // the arrow moves the choice within the group
    EXPECT_EQ(FocusName(), "Option(7)");
    EXPECT_TRUE(selection.Option(7)->isChecked());
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "ComSel");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "Command2");
    PressKey(Qt::Key_Tab);  // back into the group: on its selected button
    EXPECT_EQ(FocusName(), "Option(7)");
    // From Option(7) to ComSel, whose press accepts the dialog.
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(selection.isVisible());
    EXPECT_EQ(selection.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace torva::testing
