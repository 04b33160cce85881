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
    const struct { const char* name; const char* caption; QRect place; int pixelSize; } controls[] = {
        {"Label1", "各種データ表示", {176, 32, 185, 33}, 27},
        {"Label2", "選択メニュー", {176, 80, 161, 33}, 27},
        {"Command2", "通信料金", {40, 136, 217, 33}, 19},
        {"Command3", "通信記録", {40, 184, 217, 33}, 19},
        {"Command1", "製品情報", {40, 232, 217, 33}, 19},
        {"Command4", "戻る", {296, 136, 217, 33}, 19},
    };
    for (const auto& c : controls) {
        auto* w = Control<QWidget>(rig.menu, c.name);
        ASSERT_TRUE(w);
        const QString caption = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                          : qobject_cast<QPushButton*>(w)->text();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(w->geometry(), c.place) << c.name;
        EXPECT_EQ(w->font().pixelSize(), c.pixelSize) << c.name;
    }
    // Tab goes down the screens' buttons, then to "戻る".
    QWidget* focus = Control<QWidget>(rig.menu, "Command2");
    for (const char* next : {"Command3", "Command1", "Command4", "Command2"}) {
        do focus = focus->nextInFocusChain();
        while (!(focus->focusPolicy() & Qt::TabFocus));
        EXPECT_EQ(focus->objectName(), next);
    }
}

TEST(DataDisplayMenu, EveryWindowHasTheFrameAndItsHelpContext) {
    struct Case { const char* button; const char* window; const char* caption; const char* helpItem; int context; };
    const Case cases[] = {
        {nullptr, "Dsp_Main", "各種データ表示", "HELP_DSP_MAIN", 6},
        {"Command2", "Kakin", "通信料金", "HELP_KAKIN", 7},
        {"Command3", "Kousin", "通信記録", "HELP_KOUSIN", 8},
        {"Command1", "Dsp_Inf", "製品情報", "HELP_DSP_INF", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        DisplayTestRig rig;
        QPointer<ChildScreen> screen = c.button ? rig.OpenFromMenu(c.button, c.window) : rig.menu.data();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(screen->Content()->size(), QSize(563, 352));  // 8445 x 5280 twips
        EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
        const QList<QAction*> menu = screen->menuBar()->actions();
        ASSERT_EQ(menu.size(), 1);
        EXPECT_EQ(menu[0]->objectName(), c.helpItem);
        EXPECT_EQ(menu[0]->text(), "ヘルプ(&H)");
        menu[0]->trigger();
        ASSERT_NE(OpenHelpViewer(), nullptr);
        EXPECT_EQ(OpenHelpViewer()->source().toString(), QString("qrc:/help/context%1.html").arg(c.context));
        CloseHelp();
    }
}

TEST(DataDisplayMenu, ProductInformationShowsTheStoredTextsAndGivesItsPlaceToTheMenu) {
    DisplayTestRig rig;
    // What the start-up read, even if the adapter has changed since.
    rig.settings.InfoText[3] = "ROM Version V1.20";
    rig.settings.InfoText[4] = " TORVA  ISDN TA ";
    rig.link.adapter.SetVersion("ROM Version V9.99");
    QPointer<ChildScreen> info = rig.OpenFromMenu("Command1", "Dsp_Inf");
    ASSERT_TRUE(info);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_FALSE(rig.menu->isVisible());
    EXPECT_FALSE(rig.mainWindow.isVisible());
    auto* version = Control<QLineEdit>(info, "Text1");
    auto* product = Control<QLineEdit>(info, "Text2");
    EXPECT_EQ(version->text(), "ROM Version V1.20");
    EXPECT_EQ(product->text(), " TORVA  ISDN TA ");
    EXPECT_TRUE(version->isReadOnly() && product->isReadOnly());
    EXPECT_EQ(version->size(), QSize(329, 28));  // 4935 x 420 twips
    EXPECT_EQ(Control<QPushButton>(info, "Command1")->geometry(), QRect(496, 312, 57, 25));

    // The close box brings back the menu, not the main window, where the
    // screen was; the menu's own close box then brings back the main window.
    info->move(150, 110);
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

TEST(DataDisplayMenu, ClicksAreIgnoredWhileAScreenLoads) {
    DisplayTestRig rig;
    int yields = 0;
    rig.link.serial.SetYieldHook([&] {
        ++yields;
        // A second screen, the back button and the close box all wait.
        QTest::mouseClick(Control<QPushButton>(rig.menu, "Command3"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(rig.menu, "Command4"), Qt::LeftButton);
        rig.menu->close();
    });
    QPointer<ChildScreen> charges = rig.OpenFromMenu("Command2", "Kakin");
    FlushDeletes();
    EXPECT_EQ(yields, 6);
    ASSERT_TRUE(charges);
    EXPECT_EQ(DisplayTestRig::Screen("Kousin"), nullptr);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10", "AT\\C20"}));
    ASSERT_TRUE(rig.menu);
    EXPECT_FALSE(rig.menu->isVisible());

    rig.link.serial.SetYieldHook({});
    charges->close();
    FlushDeletes();
    EXPECT_TRUE(rig.menu->isVisible());
}

}  // namespace
}  // namespace torva::testing
