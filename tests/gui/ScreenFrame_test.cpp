/*
 * Opens the settings screens, each on a rig of its own, and checks what they share: frame,
 * buttons, help item, closing and registering. Four tests walk the kScreens table row by row,
 * while the others name their windows themselves. A test works the screen by mouse, key or close
 * call, then reads the outcome from the rig: commands sent, messages shown, settings and main
 * window. A QPointer to a screen turns null only once the screen is destroyed, so FlushDeletes has
 * to run between closing and that check.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include "ScreenTestRig.h"
#include "shell/windows/HelpViewer.h"

namespace torva::testing {
namespace {

// The button fields hold object names because the numbering follows no common rule: Command1
// registers on Ana_A, cancels on CommDat and does neither on Tan_A.
struct FrameCase {
    WindowId window;
    const char* name;
    const char* caption;
    const char* helpItem;
    // Becomes the page number in the help viewer's source: 13 gives qrc:/help/context13.html.
    // Screens may share a page, as Ana_A and Ana_B share 3.
    int helpContext;
    const char* registerButton;
    const char* cancelButton;
};

const FrameCase kScreens[] = {
    {WindowId::CommDat, "CommDat", "ポート共通設定", "HELP_COMMDAT", 2, "Command2", "Command1"},
    {WindowId::Ana_A, "Ana_A", "ＴＥＬ１ポート設定", "HELP_ANA_A", 3, "Command1", "Command2"},
    {WindowId::Ana_B, "Ana_B", "ＴＥＬ２ポート設定", "HELP_ANA_B", 3, "Command1", "Command2"},
    {WindowId::TEL12Comm, "TEL12Comm", "ＴＥＬ１・２ポート共通設定", "HELP_TEL12COMM", 13, "Command2", "Command1"},
    {WindowId::Data_1, "Data_1", "データポート設定", "HELP_DATA_1", 5, "Command1", "Command2"},
    {WindowId::Tan_A, "Tan_A", "短縮ダイヤル（TEL1ﾎﾟｰﾄ）", "HELP_TAN", 4, "Command3", "Command2"},
    {WindowId::Tan_B, "Tan_B", "短縮ダイヤル（TEL2ﾎﾟｰﾄ）", "HELP_TAN", 4, "Command3", "Command2"},
};

TEST(SettingsScreenFrame, SharedFrameWithButtonsMenuAndHelpContext) {
    for (const FrameCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        ScreenTestRig rig;
        QPointer<ChildScreen> screen = rig.Open(c.window);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->objectName(), c.name);
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8(c.caption));
        // At 96 dots per inch a pixel is 15 twips: 8445 / 15 = 563 and 5280 / 15 = 352.
        EXPECT_EQ(screen->Content()->size(), QSize(563, 352));  // 8445 x 5280 twips
        EXPECT_FALSE(rig.mainWindow.isVisible());

        auto* registerButton = Control<QPushButton>(screen, c.registerButton);
        auto* cancelButton = Control<QPushButton>(screen, c.cancelButton);
        ASSERT_TRUE(registerButton && cancelButton);
        EXPECT_EQ(registerButton->text(), "登録");
        EXPECT_EQ(cancelButton->text(), "ｷｬﾝｾﾙ");
        // The place goes with the role, not with the object name: Register ends at y 297, 15
        // pixels above Cancel at 312.
        EXPECT_EQ(registerButton->geometry(), QRect(496, 272, 57, 25));
        EXPECT_EQ(cancelButton->geometry(), QRect(496, 312, 57, 25));

        // The help item is a top-level entry of its own that acts at once.
        const QList<QAction*> menu = screen->menuBar()->actions();
        // Fatal on a mismatch, because the lines below index the first entry.
        ASSERT_EQ(menu.size(), 1);
        EXPECT_EQ(menu[0]->objectName(), c.helpItem);
        EXPECT_EQ(menu[0]->text(), "ヘルプ(&H)");
        EXPECT_EQ(menu[0]->menu(), nullptr);
        menu[0]->trigger();
        ASSERT_NE(OpenHelpViewer(), nullptr);
        EXPECT_EQ(OpenHelpViewer()->source().toString(), QString("qrc:/help/context%1.html").arg(c.helpContext));
        // Ana_A and Ana_B expect the same page, so a viewer left open by one round could satisfy
        // the next.
        CloseHelp();
        screen->close();
        FlushDeletes();
    }
}

TEST(SettingsScreenFrame, CancelClosesWithoutSendingAndGivesThePlaceBack) {
    for (const FrameCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        ScreenTestRig rig;
        // Copied before the screen opens, so a change made by opening it is caught too.
        const DeviceSettings before = rig.settings;
        QPointer<ChildScreen> screen = rig.Open(c.window);
        ASSERT_TRUE(screen);
        // An edit that Cancel throws away.
        for (QRadioButton* button : screen->findChildren<QRadioButton*>())
            if (!button->isChecked() && button->isEnabled()) {
                // Checked and disabled buttons are passed over, since clicking them would edit
                // nothing.
                button->click();
                break;
            }
        screen->move(120, 90);
        // Read back rather than taken as (120, 90), because a window system may adjust the
        // position asked for.
        const QPoint place = screen->pos();
        QTest::mouseClick(Control<QPushButton>(screen, c.cancelButton), Qt::LeftButton);
        FlushDeletes();
        EXPECT_FALSE(screen);
        EXPECT_TRUE(rig.Sent().empty());
        EXPECT_EQ(rig.settings, before);
        EXPECT_TRUE(rig.mainWindow.isVisible());
        EXPECT_EQ(rig.mainWindow.pos(), place);
    }
}

TEST(SettingsScreenFrame, EnterPressesCancelWithoutSending) {
    struct {
        WindowId screen;
        const char* focus;
    } cases[] = {{WindowId::Ana_A, "Text1"}, {WindowId::Ana_B, "Text2"}, {WindowId::CommDat, "Option3(0)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        ScreenTestRig rig;
        QPointer<ChildScreen> screen = rig.Open(c.screen);
        auto* field = Control<QWidget>(screen, c.focus);
        ASSERT_TRUE(field);
        // The key goes to an input control, not to Cancel itself, so the screen closing shows that
        // Enter acts from elsewhere in the window.
        QTest::keyClick(field, Qt::Key_Return);
        FlushDeletes();
        EXPECT_FALSE(screen);
        EXPECT_TRUE(rig.Sent().empty());
        EXPECT_TRUE(rig.mainWindow.isVisible());
    }
}

TEST(SettingsScreenFrame, RegisterRefusesToCloseWhileBusyAndClosesWhenDone) {
    for (const FrameCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        ScreenTestRig rig;
        QPointer<ChildScreen> screen = rig.Open(c.window);
        auto* registerButton = Control<QPushButton>(screen, c.registerButton);
        auto* cancelButton = Control<QPushButton>(screen, c.cancelButton);
        int yields = 0;
        bool closedWhileBusy = false;
        // Both flags are sticky: a single yield with an enabled button or a hidden screen settles
        // the result, whatever later yields see.
        bool buttonsLocked = true;
        // The hook runs inside the click on Register below, while a command awaits its answer, so
        // it can try to close the screen in mid-exchange.
        rig.link.serial.SetYieldHook([&] {
            ++yields;
            EXPECT_TRUE(rig.link.state.DeviceBusy);
            buttonsLocked = buttonsLocked && !registerButton->isEnabled() && !cancelButton->isEnabled();
            // The close box, Cancel's click and Enter all come to nothing.
            screen->close();
            cancelButton->click();
            QTest::keyClick(screen, Qt::Key_Return);
            closedWhileBusy = closedWhileBusy || !screen->isVisible();
        });
        QTest::mouseClick(registerButton, Qt::LeftButton);
        FlushDeletes();
        // Without a yield the two flags would keep their starting values and pass with nothing
        // tested.
        EXPECT_GT(yields, 0);
        EXPECT_TRUE(buttonsLocked);
        EXPECT_FALSE(closedWhileBusy);
        EXPECT_FALSE(screen);
        EXPECT_FALSE(rig.link.state.DeviceBusy);
        EXPECT_TRUE(rig.messages.shown.empty());
        EXPECT_EQ(static_cast<int>(rig.Sent().size()), yields);  // one command per yield, none twice
    }
}

TEST(SettingsScreenFrame, FailedCommandShowsTheErrorAndStillCloses) {
    for (const FrameCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        ScreenTestRig rig(FailingScreenCommand(1));
        QPointer<ChildScreen> screen = rig.Open(c.window);
        QTest::mouseClick(Control<QPushButton>(screen, c.registerButton), Qt::LeftButton);
        FlushDeletes();
        // Fatal on a mismatch, since the checks below read the first message.
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
        EXPECT_EQ(rig.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
        EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::Exclamation);
        // The failed command is the last one: registering does not go on to further commands after
        // the error.
        EXPECT_EQ(rig.Sent().size(), 1u);
        EXPECT_FALSE(screen);
        // The busy flag has to be released on the failure path as well.
        EXPECT_FALSE(rig.link.state.DeviceBusy);
        EXPECT_TRUE(rig.mainWindow.isVisible());
    }
}

TEST(SettingsScreenFrame, WindowsTheMainMenuDoesNotOpenAreNotCreatedByTheRegistry) {
    // One rig serves the whole list, as no window is expected to open.
    ScreenTestRig rig;
    for (WindowId window : {WindowId::Main, WindowId::KIDOU, WindowId::ComSel, WindowId::INITIAL, WindowId::Dsp_Inf,
                            WindowId::Kakin, WindowId::Kousin, WindowId::DL_EXE})
        EXPECT_EQ(rig.Open(window), nullptr) << WindowName(window);
}

}  // namespace
}  // namespace torva::testing
