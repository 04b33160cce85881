#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/WindowPlacement.h"
#include "shell/windows/ChildScreen.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/ResetWindow.h"
#include "shell/windows/StartUpWindows.h"
#include "shell/windows/WindowPlacementQt.h"
#include "support/AppHarness.h"
#include "update/windows/DownloadWindow.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// The centred windows where the window system really puts them, frame and
// caption included: on Windows (wine) by the system's own rectangles, on
// X11 by the window manager's frame as the X server has it. CTest runs them
// under Xvfb with openbox; on the offscreen platform they skip.
namespace torva::testing {
namespace {

#ifdef Q_OS_WIN

bool CanMeasure() { return true; }

QRect RectOf(HWND window) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return {};
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QRect Desktop() { return RectOf(GetDesktopWindow()); }
QRect OuterRect(QWidget* window) { return RectOf(reinterpret_cast<HWND>(window->winId())); }

#else

bool CanMeasure() { return QGuiApplication::platformName() == "xcb"; }

QString XWinInfo(const QStringList& arguments) {
    QProcess xwininfo;
    xwininfo.start("xwininfo", arguments);
    if (!xwininfo.waitForFinished(10000)) return {};
    return QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
}

int Field(const QString& text, const char* label) {
    const QRegularExpression field(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)));
    return field.match(text).captured(1).toInt();
}

QString Id(WId window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

// The rectangle of an X window on the screen, its border included.
QRect Geometry(const QStringList& window) {
    const QString info = XWinInfo(window);
    const int border = Field(info, "Border width");
    return QRect(Field(info, "Absolute upper-left X") - border, Field(info, "Absolute upper-left Y") - border,
                 Field(info, "Width") + 2 * border, Field(info, "Height") + 2 * border);
}

QRect Desktop() { return Geometry({"-root"}); }

// The window manager's frame: the child of the root that holds the window.
QRect OuterRect(QWidget* window) {
    static const QRegularExpression parent(R"(Parent window id: (0x[0-9a-f]+))");
    static const QRegularExpression root(R"(Root window id: (0x[0-9a-f]+))");
    QString id = Id(window->winId());
    for (int depth = 0; depth < 8; ++depth) {
        const QString tree = XWinInfo({"-tree", "-id", id});
        const QString up = parent.match(tree).captured(1);
        if (up.isEmpty() || up == root.match(tree).captured(1)) break;
        id = up;
    }
    return Geometry({"-id", id});
}

#endif

// A corner as GoogleTest prints it readably.
std::pair<int, int> Corner(const QPoint& point) { return {point.x(), point.y()}; }

// Stops what a window starts when it is shown (the reset, the download):
// only its place is looked at here.
class SwallowShow final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Show; }
};

// The whole desktop, frames and all, to look at: TORVA_SCREENSHOT_DIR/NAME.
void SaveDesktopIfAsked(const QString& name) {
    const QString folder = qEnvironmentVariable("TORVA_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name), "PNG"))
        << name.toStdString();
}

// The window where the outer rectangle measured now centres it; false
// when the window system did not put it there in time.
bool StandsCentred(QWidget* window, QRect& outer, QPoint& centred) {
    return QTest::qWaitFor(
        [&] {
            const QRect desktop = Desktop();
            outer = OuterRect(window);
            const PixelPoint at = CentredOnDesktop({desktop.x(), desktop.y(), desktop.width(), desktop.height()},
                                                   outer.width(), outer.height());
            centred = QPoint(at.x, at.y);
            return outer.topLeft() == centred;
        },
        3000);
}

TEST(PlacedWindows, EachStandsCentredByItsOuterRectangle) {
    if (!CanMeasure()) GTEST_SKIP() << "needs a window system that draws frames";
    AppHarness app;
    MainWindow main(app.context, app.folder.Path());
    ASSERT_TRUE(main.Load());
    SwallowShow noWork;
    std::vector<std::unique_ptr<QWidget>> made;
    const auto keep = [&made](QWidget* window) {
        made.emplace_back(window);
        return window;
    };
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } windows[] = {
        {"Main", [&] { return static_cast<QWidget*>(&main); }},
        {"KIDOU", [&] { return keep(new SplashWindow()); }},
        {"ComSel", [&] { return keep(new PortSelectionWindow(3)); }},
        {"INITIAL", [&] { return keep(new ResetWindow(app.context, &main)); }},
        {"DL_EXE", [&] { return keep(new DownloadWindow(app.context, "update.bin", &main)); }},
    };
    QPoint centredMain;
    for (const auto& w : windows) {
        QWidget* window = w.make();
        ASSERT_EQ(window->objectName(), w.name);
        const QSize size = window->size();
        window->installEventFilter(&noWork);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << w.name;
        QRect outer;
        QPoint centred;
        EXPECT_TRUE(StandsCentred(window, outer, centred)) << w.name;
        EXPECT_EQ(Corner(outer.topLeft()), Corner(centred))
            << w.name << " on a desktop of " << Desktop().width() << " x " << Desktop().height() << ", outer size "
            << outer.width() << " x " << outer.height();
        // The window manager's caption is measured, and the client area
        // keeps its size.
        EXPECT_GT(outer.height(), window->height() + 10) << w.name;
        EXPECT_EQ(window->size(), size) << w.name;
        window->removeEventFilter(&noWork);
        SaveDesktopIfAsked(QStringLiteral("placed-%1.png").arg(w.name));
        if (window == &main) centredMain = outer.topLeft();
        window->hide();
    }

    // A screen takes Main's place; moved elsewhere and closed, it gives
    // Main back at its own place, frame and all, and Main is not centred
    // again.
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return OuterRect(&main).topLeft() == centredMain; }, 3000));
    auto* screen = new ChildScreen(app.context, &main, WindowId::CommDat, false);
    screen->OpenOverParent();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    EXPECT_TRUE(QTest::qWaitFor([&] { return OuterRect(screen).topLeft() == centredMain; }, 3000));
    EXPECT_EQ(Corner(OuterRect(screen).topLeft()), Corner(centredMain));
    const QPoint elsewhere = QRect(QPoint(), Desktop().size() / 2).center();
    MoveOuterCornerTo(screen, elsewhere);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OuterRect(screen).topLeft() == elsewhere; }, 3000));
    screen->close();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return OuterRect(&main).topLeft() == elsewhere; }, 3000));
    EXPECT_EQ(Corner(OuterRect(&main).topLeft()), Corner(elsewhere));
    main.hide();
}

}  // namespace
}  // namespace torva::testing
