/*
 * Checks against a live X server that a modal question stays stacked above the main window, then
 * saves screenshots of a message box and the help viewer and compares the font families in them.
 * Stacking order comes from running xwininfo and looking up the widgets' native window ids in its
 * output. Each test hands its box checks to WhenModal before it opens the box, and the callback
 * ends with Escape so that the call showing the box can return. What the callback finds is kept in
 * locals and judged after that.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/Messages.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/QtMessages.h"
#include "support/AppHarness.h"

// Window stacking and what reaches the screen: only a real X server shows
// them. CTest runs these under xvfb-run with no window manager; elsewhere
// they skip.
namespace torva::testing {
namespace {

bool OnX11() { return QGuiApplication::platformName() == "xcb"; }

// The top-level windows as the X server stacks them, top first (as
// xwininfo lists the root's children).
std::vector<WId> StackingTopFirst() {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-children"});
    // If xwininfo is not installed or takes longer than 10 seconds, the list is empty, and IsAbove
    // then answers false.
    if (!xwininfo.waitForFinished(10000)) return {};
    std::vector<WId> windows;
    // Child lines begin with blanks and then the id, so "   0x1c00007 " yields 1c00007. The root
    // and parent lines have words before their ids and do not match.
    static const QRegularExpression child(R"(^\s+0x([0-9a-f]+) )");
    for (const QString& line : QString::fromLocal8Bit(xwininfo.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = child.match(line);
        if (match.hasMatch()) windows.push_back(match.captured(1).toULongLong(nullptr, 16));
    }
    return windows;
}

bool IsAbove(const QWidget* upper, const QWidget* lower) {
    const std::vector<WId> stack = StackingTopFirst();
    const auto upperAt = std::find(stack.begin(), stack.end(), upper->winId());
    const auto lowerAt = std::find(stack.begin(), stack.end(), lower->winId());
    // A smaller index means nearer the top. Both windows must be found: a missing lower one would
    // sit at end(), which compares greater than a real position and would pass for being
    // underneath.
    return upperAt != stack.end() && lowerAt != stack.end() && upperAt < lowerAt;
}

QString ScreenshotPath(const char* name) {
    QString folder = qEnvironmentVariable("TORVA_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

void SaveScreenshot(QWidget* window, const char* name) {
    // Window id 0 grabs from the screen rather than from the widget, so the picture includes
    // whatever covers that rectangle.
    const QPixmap shot = window->screen()->grabWindow(0, window->x(), window->y(), window->width(), window->height());
    EXPECT_TRUE(shot.save(ScreenshotPath(name), "PNG")) << name;
}

TEST(OnX11, MainDoesNotRaiseItselfOverAModalBox) {
    if (!OnX11()) GTEST_SKIP() << "needs an X server";
    AppHarness app;
    MainWindow main(app.context, app.folder.Path());
    main.move(0, 0);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    bool boxOnTopBefore = false;
    bool boxOnTop = false;
    WhenModal([&](QWidget* box) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        // xwininfo is a separate client, so pending requests must reach the server before it is
        // asked for the order.
        QGuiApplication::sync();
        boxOnTopBefore = IsAbove(box, &main);
        // Main becomes active again (a click on it, the window system).
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&main, &activate);
        QGuiApplication::sync();
        boxOnTop = IsAbove(box, &main);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QtMessages messages;
    AskSaveSettings(messages);
    EXPECT_TRUE(boxOnTopBefore) << "the box did not even open above Main";
    EXPECT_TRUE(boxOnTop) << "the save question went behind Main";
}

// Screenshots for the eye (one font family, no button icons), with the
// families of the widgets drawn in them.
TEST(OnX11, ScreenshotsOfAMessageBoxAndTheHelpViewer) {
    if (!OnX11()) GTEST_SKIP() << "needs an X server";
    QStringList families;
    WhenModal([&](QWidget* box) {
        box->move(40, 40);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        QTest::qWait(100);
        SaveScreenshot(box, "message-box.png");
        for (QWidget* part : box->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(part) || qobject_cast<QAbstractButton*>(part))
                families << QFontInfo(part->font()).family();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QtMessages messages;
    AskSaveSettings(messages);

    QWidget window;
    ShowHelp(&window, 1);
    QTextBrowser* viewer = OpenHelpViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->move(40, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QTest::qWait(100);
    SaveScreenshot(viewer, "help-viewer.png");
    families << QFontInfo(viewer->font()).family();
    CloseHelp();

    // After this the joined text equals a single name only if all the collected widgets agree; a
    // second family would show up as "IPAPGothic, Other".
    families.removeDuplicates();
    EXPECT_EQ(families.join(", ").toStdString(), "IPAPGothic");
}

}  // namespace
}  // namespace torva::testing
