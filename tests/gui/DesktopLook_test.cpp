#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTextBlock>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShellTestSupport.h"
#include "app/ScreenRegistry.h"
#include "shell/windows/ApplicationLook.h"
#include "shell/windows/ChildScreen.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/QtMessages.h"
#include "shell/windows/ResetWindow.h"
#include "shell/windows/StartUpWindows.h"
#include "support/AppHarness.h"

namespace torva::testing {
namespace {

const std::string kApplicationFamily = "IPAPGothic";

std::string FamilyOf(const QWidget* widget) { return QFontInfo(widget->font()).family().toStdString(); }

// Every fragment of the viewer's page, as drawn: a page that names a font
// of its own would bring a second family back.
std::string FamiliesOnPage(const QTextBrowser& viewer) {
    QStringList families;
    const QFont base = viewer.document()->defaultFont();
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString family = QFontInfo(it.fragment().charFormat().font().resolve(base)).family();
            if (!families.contains(family)) families << family;
        }
    }
    return families.join(", ").toStdString();
}

TEST(DesktopLook, MessageBoxesMenusAndHelpShareTheLayoutsFamily) {
    AppHarness app;
    MainWindow main(app.context, app.folder.Path());

    // A message box as the program shows it: its text, its buttons.
    QStringList boxFamilies;
    WhenModal([&](QWidget* modal) {
        for (QWidget* part : modal->findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(part) || qobject_cast<QAbstractButton*>(part))
                boxFamilies << part->metaObject()->className() + QString("=") + QString::fromStdString(FamilyOf(part));
        }
        SaveScreenshotIfAsked(modal, "message-box");
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QtMessages messages;
    AskSaveSettings(messages);
    ASSERT_FALSE(boxFamilies.isEmpty());
    for (const QString& entry : boxFamilies)
        EXPECT_TRUE(entry.endsWith(QString::fromStdString("=" + kApplicationFamily))) << qPrintable(entry);

    // The menu bar and a menu of Main.
    EXPECT_EQ(FamilyOf(main.menuBar()), kApplicationFamily);
    auto* helpMenu = main.findChild<QMenu*>("HELP_MENU");
    ASSERT_NE(helpMenu, nullptr);
    EXPECT_EQ(FamilyOf(helpMenu), kApplicationFamily);
    if (!qEnvironmentVariableIsEmpty("TORVA_SCREENSHOTS")) {
        SaveScreenshotIfAsked(&main, "Main-menu-bar");
        helpMenu->popup(main.mapToGlobal(QPoint(0, main.menuBar()->height())));
        SaveScreenshotIfAsked(helpMenu, "Main-help-menu");
        helpMenu->close();
    }

    // The help viewer and everything on its page.
    ShowHelp(&main, 1);
    QTextBrowser* viewer = OpenHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(FamilyOf(viewer), kApplicationFamily);
    EXPECT_EQ(FamiliesOnPage(*viewer), kApplicationFamily);
    SaveScreenshotIfAsked(viewer, "help-viewer");
    CloseHelp();

    // The controls that name their own fonts keep them, size and style too.
    const QFont title = main.findChild<QLabel*>("Label1")->font();
    EXPECT_EQ(QFontInfo(title).family().toStdString(), kApplicationFamily);
    EXPECT_EQ(title.pixelSize(), 27);  // 20.25 points
    EXPECT_TRUE(title.italic());
    EXPECT_EQ(main.Button(1)->font().pixelSize(), 19);  // 14.25 points
}

// A desktop theme that puts icons on the standard buttons, as the common
// desktops do.
class ThemeWithButtonIcons final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(DesktopLook, MessageBoxButtonsCarryNoThemeIcons) {
    const auto iconsOnButtons = [] {
        QMessageBox box(QMessageBox::Warning, "ｴﾗｰﾒｯｾｰｼﾞ", "ATｺﾏﾝﾄﾞｴﾗｰ",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        int withIcon = 0;
        for (QAbstractButton* button : box.buttons()) withIcon += button->icon().isNull() ? 0 : 1;
        return withIcon;
    };
    QApplication::setStyle(new ThemeWithButtonIcons());
    EXPECT_EQ(iconsOnButtons(), 3) << "the theme alone gives every button an icon";

    QApplication::setStyle(NoButtonIconsStyle(new ThemeWithButtonIcons()));
    EXPECT_EQ(iconsOnButtons(), 0);

    // The program's own look again (a style change brings the theme's fonts
    // back, so the look is set up anew), for this box and the tests after.
    InstallApplicationLook(*qApp);
    // The box keeps its own exclamation icon.
    QMessageBox box(QMessageBox::Warning, "ｴﾗｰﾒｯｾｰｼﾞ", "ATｺﾏﾝﾄﾞｴﾗｰ", QMessageBox::Ok);
    EXPECT_FALSE(box.iconPixmap().isNull());
}

TEST(DesktopLook, HelpPagesShowNoMnemonicMarkers) {
    const QStringList pages = QDir(":/help").entryList({"*.html"});
    ASSERT_GE(pages.size(), 11);
    QTextBrowser viewer;
    for (const QString& page : pages) {
        viewer.setSource(QUrl("qrc:/help/" + page));
        const QString text = viewer.toPlainText();
        EXPECT_FALSE(text.isEmpty()) << qPrintable(page);
        EXPECT_FALSE(text.contains('&')) << qPrintable(page) << ": "
                                         << qPrintable(text.mid(text.indexOf('&') - 20, 40));
    }
}

// Every window of the program, from the registry and the shell, plus a
// message box and the help viewer; then whatever top-level windows exist
// must show the program's icon.
TEST(DesktopLook, EveryTopLevelWindowHasTheProgramsIcon) {
    const QIcon programIcon = QApplication::windowIcon();
    ASSERT_FALSE(programIcon.pixmap(32, 32).isNull()) << "the icon does not render (SVG support missing?)";

    AppHarness app;
    app.state.DeviceMode = LinkState::Normal;
    auto main = std::make_unique<MainWindow>(app.context, app.folder.Path());
    main->show();
    SplashWindow splash;
    PortSelectionWindow selection(1);
    ResetWindow busy(app.context);
    ShowHelp(main.get(), 1);
    std::vector<QWidget*> opened;
    for (const WindowRow& row : WindowTable()) {
        if (ChildScreen* screen = CreateScreen(row.id, app.context, main.get())) opened.push_back(screen);
    }

    QStringList checked;
    const auto checkAll = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip ||
                window->windowType() == Qt::Desktop)
                continue;
            const QIcon icon = window->windowIcon();
            EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << qPrintable(window->objectName());
            EXPECT_EQ(icon.cacheKey(), programIcon.cacheKey()) << qPrintable(window->objectName());
            checked << window->objectName();
        }
    };
    WhenModal([&](QWidget* modal) {
        checkAll();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QtMessages messages;
    ShowVersionInfo(messages);

    for (const char* name : {"Main", "KIDOU", "ComSel", "INITIAL", "HelpViewer"})
        EXPECT_TRUE(checked.contains(name)) << name << " not walked: " << qPrintable(checked.join(' '));
    EXPECT_GE(checked.size(), 6 + static_cast<int>(opened.size())) << qPrintable(checked.join(' '));

    CloseHelp();
    for (QWidget* screen : opened) delete screen;
}

}  // namespace
}  // namespace torva::testing
