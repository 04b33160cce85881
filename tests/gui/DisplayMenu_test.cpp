/*
 * Drives the data display menu and the three screens behind its buttons with simulated clicks and
 * keys, checking layout, help, keyboard focus and which window is visible at each point. Each test
 * builds a DisplayTestRig, which opens the menu in place of the main window; OpenFromMenu then
 * clicks a button and looks up the resulting screen by its object name. Windows are held in
 * QPointers because a closed one is deleted later: FlushDeletes has to run before a null pointer
 * can show that it is gone.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextBrowser>

#include "DisplayTestRig.h"
#include "shell/windows/HelpViewer.h"

namespace torva::testing {
namespace {

TEST(DataDisplayMenu, LayoutInTheOrderOfTheScreenNotOfTheNumbers) {
    DisplayTestRig rig;
    ASSERT_TRUE(rig.menu);
    EXPECT_EQ(rig.menu->windowTitle(), "各種データ表示");
    EXPECT_FALSE(rig.mainWindow.isVisible());
    const struct {
        const char* name;
        const char* caption;
        QRect place;
        int pixelSize;
    } controls[] = {
        {"Label1", "各種データ表示", {176, 32, 185, 33}, 27}, {"Label2", "選択メニュー", {176, 80, 161, 33}, 27},
        {"Command2", "通信料金", {40, 136, 217, 33}, 19},     {"Command3", "通信記録", {40, 184, 217, 33}, 19},
        {"Command1", "製品情報", {40, 232, 217, 33}, 19},     {"Command4", "戻る", {296, 136, 217, 33}, 19},
    };
    for (const auto& c : controls) {
        auto* w = Control<QWidget>(rig.menu, c.name);
        ASSERT_TRUE(w);
        // Whatever is not a label is taken to be a push button, so a new row in the table must
        // name one of these two kinds.
        const QString caption =
            qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QPushButton*>(w)->text();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(w->geometry(), c.place) << c.name;
        EXPECT_EQ(w->font().pixelSize(), c.pixelSize) << c.name;
    }
    // Tab goes down the screens' buttons, then to "戻る".
    QWidget* focus = Control<QWidget>(rig.menu, "Command2");
    // The walk starts on Command2 and ends on it again, which shows that the order is a closed
    // ring and not just a list.
    for (const char* next : {"Command3", "Command1", "Command4", "Command2"}) {
        // Qt's focus chain also holds widgets that Tab passes over, such as plain labels, so these
        // are skipped until one accepts Tab.
        do focus = focus->nextInFocusChain();
        while (!(focus->focusPolicy() & Qt::TabFocus));
        EXPECT_EQ(focus->objectName(), next);
    }
}

TEST(DataDisplayMenu, EveryWindowHasTheFrameAndItsHelpContext) {
    struct Case {
        const char* button;
        const char* window;
        const char* caption;
        const char* helpItem;
        int context;
    };
    const Case cases[] = {
        {nullptr, "Dsp_Main", "各種データ表示", "HELP_DSP_MAIN", 6},
        {"Command2", "Kakin", "通信料金", "HELP_KAKIN", 7},
        {"Command3", "Kousin", "通信記録", "HELP_KOUSIN", 8},
        {"Command1", "Dsp_Inf", "製品情報", "HELP_DSP_INF", 9},
    };
    // A new rig for each case lets every screen be opened from a freshly opened menu.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        DisplayTestRig rig;
        QPointer<ChildScreen> screen = c.button ? rig.OpenFromMenu(c.button, c.window) : rig.menu.data();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(screen->Content()->size(), QSize(563, 352));  // 8445 x 5280 twips
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
        const QList<QAction*> menu = screen->menuBar()->actions();
        ASSERT_EQ(menu.size(), 1);
        EXPECT_EQ(menu[0]->objectName(), c.helpItem);
        EXPECT_EQ(menu[0]->text(), "ヘルプ(&H)");
        menu[0]->trigger();
        ASSERT_NE(OpenHelpViewer(), nullptr);
        EXPECT_EQ(OpenHelpViewer()->source().toString(), QString("qrc:/help/context%1.html").arg(c.context));
        // Closed here so that the viewer found in the next case is the one its own help item
        // opened.
        CloseHelp();
    }
}

TEST(DataDisplayMenu, ProductInformationShowsTheStoredTextsAndGivesItsPlaceToTheMenu) {
    DisplayTestRig rig;
    // What the start-up read, even if the adapter has changed since.
    rig.settings.InfoText[3] = "ROM Version V1.20";
    rig.settings.InfoText[4] = " TORVA  ISDN TA ";
    // The adapter now disagrees with the stored text, so seeing V1.20 rather than V9.99 proves
    // that the screen shows the settings; the empty Sent() below confirms that it asked nothing.
    rig.link.adapter.SetVersion("ROM Version V9.99");
    QPointer<ChildScreen> info = rig.OpenFromMenu("Command1", "Dsp_Inf");
    ASSERT_TRUE(info);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_FALSE(rig.menu->isVisible());
    EXPECT_FALSE(rig.mainWindow.isVisible());
    auto* version = Control<QLineEdit>(info, "Text1");
    auto* product = Control<QLineEdit>(info, "Text2");
    EXPECT_EQ(version->text(), "ROM Version V1.20");
    // The leading, trailing and doubled spaces must survive: the text is shown as stored, not
    // trimmed.
    EXPECT_EQ(product->text(), " TORVA  ISDN TA ");
    EXPECT_TRUE(version->isReadOnly() && product->isReadOnly());
    EXPECT_EQ(version->size(), QSize(329, 28));  // 4935 x 420 twips
    EXPECT_EQ(Control<QPushButton>(info, "Command1")->geometry(), QRect(496, 312, 57, 25));

    // The close box brings back the menu, not the main window, where the
    // screen was; the menu's own close box then brings back the main window.
    info->move(150, 110);
    // The position is read back after the move and then followed through two closings, first to
    // the menu and then to the main window.
    const QPoint place = info->pos();
    info->close();
    FlushDeletes();
    EXPECT_FALSE(info);
    ASSERT_TRUE(rig.menu);
    EXPECT_TRUE(rig.menu->isVisible());
    EXPECT_FALSE(rig.mainWindow.isVisible());
    EXPECT_EQ(rig.menu->pos(), place);
    rig.menu->close();
    FlushDeletes();
    EXPECT_FALSE(rig.menu);
    EXPECT_TRUE(rig.mainWindow.isVisible());
    EXPECT_EQ(rig.mainWindow.pos(), place);
}

TEST(DataDisplayMenu, BackAndEnterOnAFocusedButton) {
    {
        // This rig lives in its own block because Screen() searches all top-level windows and the
        // rig's destructor deletes every ChildScreen; two rigs alive at once would get into each
        // other's windows.
        DisplayTestRig rig;
        rig.menu->move(70, 60);
        QTest::mouseClick(Control<QPushButton>(rig.menu, "Command4"), Qt::LeftButton);
        FlushDeletes();
        EXPECT_FALSE(rig.menu);
        EXPECT_TRUE(rig.mainWindow.isVisible());
        EXPECT_EQ(rig.mainWindow.pos(), QPoint(70, 60));
    }
    DisplayTestRig rig;
    auto* records = Control<QPushButton>(rig.menu, "Command3");
    records->setFocus();
    QTest::keyClick(records, Qt::Key_Return);
    EXPECT_NE(DisplayTestRig::Screen("Kousin"), nullptr);
}

// The keyboard as the user meets each window right after it opens: the
// focus on the first control, Tab through the controls in their order back
// to the first, and Enter at once (only Kakin has a default button; the
// menu's first button has the focus; elsewhere Enter presses nothing).
// The read-only boxes have the button-face background.
TEST(DataDisplayMenu, KeyboardRightAfterOpening) {
    struct Case {
        const char* button;  // nullptr: the menu itself
        const char* window;
        QStringList tabOrder;
        const char* openedByEnter;  // the window Enter opens, if any
        // True where Enter presses a button that closes the screen; the menu is only hidden when
        // Enter opens Kakin, so it counts as not closed.
        bool enterCloses;
    };
    const Case cases[] = {
        {nullptr, "Dsp_Main", {"Command2", "Command3", "Command1", "Command4"}, "Kakin", false},
        {"Command2",
         "Kakin",
         {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Command1", "Command2"},
         nullptr,
         true},
        {"Command3", "Kousin", {"Text1", "Command1", "Command2"}, nullptr, false},
        {"Command1", "Dsp_Inf", {"Text1", "Text2", "Command1"}, nullptr, false},
    };
    const auto opened = [](DisplayTestRig& rig, const Case& c) {
        QPointer<ChildScreen> screen = c.button ? rig.OpenFromMenu(c.button, c.window) : rig.menu.data();
        // Waits for activation because QApplication::focusWidget() is null until a window of the
        // program is active. A lambda that returns a value cannot use ASSERT, so the callers check
        // the pointer again.
        EXPECT_TRUE(screen && QTest::qWaitForWindowActive(screen));
        return screen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        {
            DisplayTestRig rig;
            QPointer<ChildScreen> screen = opened(rig, c);
            ASSERT_TRUE(screen);
            QStringList order;
            // Tab is sent to whichever widget has the focus until the first name comes round
            // again. The limit of 20 makes an order that never returns to its start fail the
            // comparison instead of looping forever.
            for (QWidget* focus = QApplication::focusWidget(); focus && order.size() < 20;
                 focus = QApplication::focusWidget()) {
                if (!order.empty() && focus->objectName() == order.front()) break;
                order << focus->objectName();
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            EXPECT_EQ(order.join(" ").toStdString(), c.tabOrder.join(" ").toStdString());
            for (const QString& name : c.tabOrder) {
                auto* box = Control<QWidget>(screen, qPrintable(name));
                // Buttons are left out, so only the boxes have their background compared.
                if (qobject_cast<QPushButton*>(box)) continue;
                EXPECT_EQ(box->palette().color(QPalette::Base).name().toStdString(),
                          box->palette().color(QPalette::Button).name().toStdString())
                    << name.toStdString();
            }
        }
        // A second rig, because Enter has to be tried with the focus where opening put it, and the
        // Tab tour has moved it.
        DisplayTestRig rig;
        QPointer<ChildScreen> screen = opened(rig, c);
        ASSERT_TRUE(screen);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        FlushDeletes();
        // The QPointer turns null only if the screen was closed and then deleted by FlushDeletes.
        EXPECT_EQ(!screen, c.enterCloses);
        if (c.openedByEnter) {
            EXPECT_NE(DisplayTestRig::Screen(c.openedByEnter), nullptr);
        }
    }
}

TEST(DataDisplayMenu, ClicksAreIgnoredWhileAScreenLoads) {
    DisplayTestRig rig;
    int yields = 0;
    // The hook runs inside the click on Command2, while Kakin is still exchanging commands, so its
    // clicks arrive exactly when the menu must ignore them.
    rig.link.serial.SetYieldHook([&] {
        ++yields;
        // A second screen, the back button and the close box all wait.
        QTest::mouseClick(Control<QPushButton>(rig.menu, "Command3"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(rig.menu, "Command4"), Qt::LeftButton);
        rig.menu->close();
    });
    QPointer<ChildScreen> charges = rig.OpenFromMenu("Command2", "Kakin");
    // Had the menu accepted a close during loading, its deletion would take effect here and the
    // check of rig.menu below would fail.
    FlushDeletes();
    // One yield for each of the six commands listed below; a second load started by the hook would
    // raise both counts.
    EXPECT_EQ(yields, 6);
    ASSERT_TRUE(charges);
    EXPECT_EQ(DisplayTestRig::Screen("Kousin"), nullptr);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10", "AT\\C20"}));
    ASSERT_TRUE(rig.menu);
    EXPECT_FALSE(rig.menu->isVisible());

    // The hook closes the menu on every yield, so it is taken out before the menu is due to come
    // back.
    rig.link.serial.SetYieldHook({});
    charges->close();
    FlushDeletes();
    EXPECT_TRUE(rig.menu->isVisible());
}

}  // namespace
}  // namespace torva::testing
