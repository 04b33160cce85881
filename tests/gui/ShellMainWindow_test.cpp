/*
 * Runs the main window against an emulated adapter and checks its layout, start-up, screen
 * switching, factory reset and exit. The fixture builds the window but leaves it hidden; a test
 * prepares the port file, the ports present or the adapter's options and then calls Start.
 * Questions and modal windows come up in the middle of a call, so answers are queued in
 * app.messages, or an action is armed with WhenModal, beforehand. Results are read from the
 * recorded messages, the adapter's command log, the port file and the screens requested from the
 * factory.
 */
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/windows/ChildScreen.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/MainWindow.h"
#include "support/AppHarness.h"

namespace torva::testing {
namespace {

const std::string kUpdateIncomplete =
    "ＴＯＲＶＡがバージョンアップ未完状態のため、\rバージョンアップ以外の機能を実行することができません。";

// The main window on the emulated adapter in process. Screens come from a
// factory that records what was asked for and builds a plain screen.
class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(emulator::AdapterOptions options = {}) : app(std::move(options)) {
        SetUpLikeTheProgram();
        // Lets Qt handle its events when the hook is called, so timers and painting can go on in
        // the middle of serial work.
        app.serial.SetYieldHook([] { QCoreApplication::processEvents(); });
        window = std::make_unique<MainWindow>(app.context, app.folder.Path());
        window->SetScreenFactory([this](WindowId screen, AppContext& context, QWidget* parent) -> ChildScreen* {
            requested.push_back(WindowName(screen));
            // Read at the time of the call, so a test can switch screens off after the window has
            // its factory.
            if (!buildScreens) return nullptr;
            return new ChildScreen(context, parent, screen, screen != WindowId::Dsp_Main && screen != WindowId::DLOAD);
        });
    }
    // Runs while app and window still exist. A screen left open here could otherwise be found by
    // its name in a later test.
    ~MainWindowTest() override {
        CloseHelp();
        for (const char* name : {"CommDat", "Dsp_Main", "DLOAD"})
            if (QWidget* screen = TopLevel(name)) {
                // A screen refuses to close while the adapter is busy, so the flag is dropped
                // first.
                app.state.DeviceBusy = false;
                screen->close();
            }
        // Deferred deletions wait for an event loop, and none runs between tests, so they are
        // delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const MessageBox& box : app.messages.shown) texts.push_back(box.text);
        return texts;
    }
    QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }

    // The colour a button's face is drawn in, beside its caption.
    static QColor FaceColour(QPushButton* button) {
        // Samples 8 pixels from the left edge at half height; in an image 33 pixels high that is
        // row 16.
        const QImage drawn = button->grab().toImage();
        return drawn.pixelColor(8, drawn.height() / 2);
    }

    AppHarness app;
    // Declared after app, so it is destroyed first, while the context it was built on is still
    // there.
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> requested;
    bool buildScreens = true;
};

TEST_F(MainWindowTest, LayoutNamesCaptionsAndSize) {
    EXPECT_EQ(window->objectName(), "Main");
    EXPECT_EQ(window->windowTitle(), "ＴＯＲＶＡ設定ユーティリティ");
    const struct {
        int number;
        const char* caption;
    } buttons[] = {
        {1, "ポート共通設定"},
        {2, "ＴＥＬ１ポート設定"},
        {3, "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)"},
        {4, "ＴＥＬ２ポート設定"},
        {5, "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)"},
        {6, "データポート設定"},
        {7, "各種データ表示"},
        {8, "バージョンアップ"},
        {9, "ＴＥＬ１・２ポート共通設定"},
        {10, "終了"},
    };
    for (const auto& b : buttons) {
        QPushButton* button = window->Button(b.number);
        ASSERT_NE(button, nullptr) << b.number;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.number;
        // At 15 twips to the pixel, 3255 / 15 = 217 and 495 / 15 = 33.
        EXPECT_EQ(button->size(), QSize(217, 33)) << b.number;  // 3255 x 495 twips
    }
    // Left column 1-5, right column 9, 6, 7, 8, 10, row by row.
    const int left[] = {1, 2, 3, 4, 5};
    const int right[] = {9, 6, 7, 8, 10};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(window->Button(left[row])->y(), window->Button(right[row])->y());
        EXPECT_LT(window->Button(left[row])->x(), window->Button(right[row])->x());
        if (row > 0) {
            EXPECT_GT(window->Button(left[row])->y(), window->Button(left[row - 1])->y());
        }
    }
    // Command6's face is drawn light cyan, the others' in the default
    // colour: a style may ignore a button's palette (Windows' own does).
    const auto near = [](const QColor& a, const QColor& b) {
        // Allows a difference of 8 per channel, since a style may shade the face slightly.
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
               std::abs(a.blue() - b.blue()) <= 8;
    };
    // The constant in the note is ordered blue, green, red, so its low byte C0 is the red part.
    const QColor lightCyan(0xC0, 0xFF, 0xFF);  // &H00FFFFC0&
    const QColor tinted = FaceColour(window->Button(6));
    EXPECT_TRUE(near(tinted, lightCyan)) << qPrintable(tinted.name());
    const QColor plain = FaceColour(window->Button(7));
    EXPECT_FALSE(near(plain, lightCyan)) << qPrintable(plain.name());
    // A neutral face has red and green nearly equal; in light cyan they differ by 0xFF - 0xC0 =
    // 63.
    EXPECT_LT(std::abs(plain.red() - plain.green()), 16) << qPrintable(plain.name());
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "ＴＯＲＶＡ");
    EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "設定ユーティリティ");
    EXPECT_TRUE(window->findChild<QLabel*>("Label1")->font().italic());
    EXPECT_EQ(window->centralWidget()->size(), QSize(563, 352));  // 8445 x 5280 twips

    EXPECT_EQ(window->findChild<QMenu*>("HELP_MENU")->title(), "ヘルプ(&H)");
    EXPECT_EQ(Action("HELP")->text(), "ヘルプ(&H)");
    EXPECT_TRUE(Action("HF")->isSeparator());
    EXPECT_EQ(Action("VERSION")->text(), "ﾊﾞｰｼﾞｮﾝ情報(&A)");
    EXPECT_EQ(window->findChild<QMenu*>("INIT")->title(), "初期化(&I)");
    EXPECT_EQ(Action("INIT_F")->text(), "初期値に戻す(&F)");
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

class AdapterAt115200 : public MainWindowTest {
protected:
    // Static, because it is called for the base class's argument, before the base part of the
    // fixture is constructed.
    static emulator::AdapterOptions Options() {
        emulator::AdapterOptions options;
        options.answerSpeed = 115200;
        return options;
    }
    AdapterAt115200() : MainWindowTest(Options()) {}
};

TEST_F(AdapterAt115200, StartUpShowsTheSplashFindsTheAdapterAndShowsTheMainWindow) {
    bool splashSeen = false;
    // At interval 0 the timer fires whenever events are processed, which gives it a look at the
    // windows in the middle of Start.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* splash = TopLevel("KIDOU");
        if (splash && splash->isVisible() && !window->isVisible()) splashSeen = true;
    });
    watch.start(0);

    ASSERT_TRUE(window->Start());
    watch.stop();
    EXPECT_TRUE(splashSeen);
    // Hidden would not be enough: TopLevel also finds invisible windows, so the splash must be
    // gone by now.
    EXPECT_EQ(TopLevel("KIDOU"), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(app.port.speed, 115200);
    EXPECT_EQ(app.PortFileBytes(), "1\r\n");
    EXPECT_TRUE(app.messages.shown.empty());
    for (int number = 1; number <= 10; ++number) EXPECT_TRUE(window->Button(number)->isEnabled()) << number;
}

// Port 3 is remembered but just port 5 is present, so the first attempt fails and the selection
// opens.
TEST_F(MainWindowTest, FailedPortIsPreselectedAndTheChosenPortIsRemembered) {
    app.PutPortFile("3\r\n");
    app.port.presentPorts = {5};
    QString title;
    std::vector<bool> checked;
    // Armed before Start, which does not return while the selection is open. The captured locals
    // are still alive because the action runs inside Start.
    WhenModal([&](QWidget* selection) {
        title = selection->windowTitle();
        // Option(i) stands for port i + 1: the failed port 3 shows as Option(2) checked, and the
        // click on Option(4) picks port 5.
        for (int i = 0; i < 9; ++i)
            checked.push_back(selection->findChild<QRadioButton*>(QString("Option(%1)").arg(i))->isChecked());
        selection->findChild<QRadioButton*>("Option(4)")->click();
        QTest::mouseClick(selection->findChild<QPushButton*>("ComSel"), Qt::LeftButton);
    });

    ASSERT_TRUE(window->Start());
    EXPECT_EQ(title, "通信ﾎﾟｰﾄ選択");
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false, false, false, false, false, false}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"COMﾎﾟｰﾄ 3 がｵｰﾌﾟﾝできません。"});
    EXPECT_EQ(app.port.openedPorts, (std::vector<int>{3, 5}));
    EXPECT_EQ(app.PortFileBytes(), "5\r\n");
    EXPECT_TRUE(window->isVisible());
}

// Command2 gives up the selection. Start then returns false, leaves the state without port or
// adapter, and keeps the old port file, so port 3 stays remembered.
TEST_F(MainWindowTest, CancelInThePortSelectionEndsWithoutTheMainWindowOrThePortFile) {
    app.PutPortFile("3\r\n");
    app.port.presentPorts = {};
    WhenModal(
        [](QWidget* selection) { QTest::mouseClick(selection->findChild<QPushButton*>("Command2"), Qt::LeftButton); });

    EXPECT_FALSE(window->Start());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(TopLevel("KIDOU"), nullptr);
    EXPECT_EQ(app.state.PortNumber, 0);
    EXPECT_EQ(app.state.DeviceMode, LinkState::NoAdapter);
    EXPECT_EQ(app.PortFileBytes(), "3\r\n");
    EXPECT_EQ(app.messages.shown.size(), 1u);  // the port error; no save question
}

TEST_F(MainWindowTest, ClosingThePortSelectionTriesTheSamePortAgain) {
    app.PutPortFile("4\r\n");
    app.port.presentPorts = {};
    // Unlike Command2, closing leads to another attempt. Port 4 fails again and a second selection
    // opens; WhenModal acts once, so a second action is armed from inside the first, and it
    // cancels to let Start return.
    WhenModal([](QWidget* selection) {
        selection->findChild<QRadioButton*>("Option(0)")->click();  // changed, but not confirmed
        selection->close();
        WhenModal([](QWidget* again) { again->findChild<QPushButton*>("Command2")->click(); });
    });

    EXPECT_FALSE(window->Start());
    EXPECT_EQ(app.port.openedPorts, (std::vector<int>{4, 4}));
}

class BootFirmware : public MainWindowTest {
protected:
    static emulator::AdapterOptions Options() {
        emulator::AdapterOptions options;
        options.version = "ROM Version V0.00";
        return options;
    }
    BootFirmware() : MainWindowTest(Options()) {}
};

TEST_F(BootFirmware, OnlyTheUpdateAndTheExitStayUsable) {
    ASSERT_TRUE(window->Start());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kUpdateIncomplete});
    for (int number = 1; number <= 10; ++number)
        EXPECT_EQ(window->Button(number)->isEnabled(), number == 8 || number == 10) << number;

    // Start left one message behind; without clearing, the next comparison would see two.
    app.messages.shown.clear();
    Action("INIT_F")->trigger();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kUpdateIncomplete});
    // Start stopped after the version query: no settings were read, and the refused reset sent
    // nothing.
    EXPECT_EQ(app.adapter.CommandLog(), std::vector<std::string>{"ATI3"});

    // Help and version still work.
    Action("VERSION")->trigger();
    EXPECT_EQ(app.messages.shown.back().title, "ﾊﾞｰｼﾞｮﾝ情報");

    QTest::mouseClick(window->Button(8), Qt::LeftButton);
    EXPECT_EQ(requested, std::vector<std::string>{"DLOAD"});
}

TEST_F(MainWindowTest, AfterAnUpdateEveryButtonButTheUpdateAndTheExitIsRefused) {
    ASSERT_TRUE(window->Start());
    // The mode changes after Start, so the buttons are still enabled and the refusal has to come
    // at the click.
    app.state.DeviceMode = LinkState::UpdateIncomplete;  // as a firmware download leaves it
    QTest::mouseClick(window->Button(1), Qt::LeftButton);
    QTest::mouseClick(window->Button(7), Qt::LeftButton);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kUpdateIncomplete, kUpdateIncomplete}));
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, ButtonsOpenTheirScreens) {
    ASSERT_TRUE(window->Start());
    // With no screen built the main window stays visible, so the loop can click one button after
    // another.
    buildScreens = false;
    ::testing::internal::CaptureStderr();
    for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9}) QTest::mouseClick(window->Button(number), Qt::LeftButton);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(requested, (std::vector<std::string>{"CommDat", "Ana_A", "Tan_A", "Ana_B", "Tan_B", "Data_1", "Dsp_Main",
                                                   "DLOAD", "TEL12Comm"}));
    // A screen not built yet: a note on standard error, nothing else.
    EXPECT_NE(errors.find("CommDat"), std::string::npos);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(app.messages.shown.empty());
}

TEST_F(MainWindowTest, ScreenTakesThePlaceOfTheMainWindowAndGivesItBack) {
    ASSERT_TRUE(window->Start());
    const QPoint mainAt = window->pos();
    QTest::mouseClick(window->Button(1), Qt::LeftButton);
    QWidget* screen = TopLevel("CommDat");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->pos(), mainAt);
    EXPECT_FALSE(window->isVisible());

    // While the adapter is busy close() is refused, and the main window must not come back early.
    app.state.DeviceBusy = true;
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(window->isVisible());

    app.state.DeviceBusy = false;
    screen->move(mainAt + QPoint(37, 21));
    const QPoint screenAt = screen->pos();
    EXPECT_TRUE(screen->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), screenAt);
}

TEST_F(MainWindowTest, SaveQuestionAtExit) {
    struct Case {
        MessageAnswer answer;
        bool closed;
        bool saved;
    };
    // The order matters for the reuse below: Cancel leaves the window open for the No case, while
    // No closes it and Yes needs a new one.
    for (const Case& c : {Case{MessageAnswer::Cancel, false, false}, Case{MessageAnswer::No, true, false},
                          Case{MessageAnswer::Yes, true, true}}) {
        // Also true on the first pass, as the fixture's window has not been started.
        if (!window->isVisible()) {
            window = std::make_unique<MainWindow>(app.context, app.folder.Path());
            ASSERT_TRUE(window->Start());
        }
        // The log runs on across the cases, so new commands are counted as a difference.
        const std::size_t before = app.adapter.CommandLog().size();
        app.messages.shown.clear();
        app.messages.answers = {c.answer};
        QTest::mouseClick(window->Button(10), Qt::LeftButton);
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(app.messages.shown[0].title, "保存");
        EXPECT_EQ(window->isVisible(), !c.closed);
        EXPECT_EQ(app.port.IsOpen(), !c.closed);
        const auto& log = app.adapter.CommandLog();
        EXPECT_EQ(log.size() - before, c.saved ? 1u : 0u);
        if (c.saved) {
            EXPECT_EQ(log.back(), "AT$S");
        }
    }
}

TEST_F(MainWindowTest, FactoryResetRunsBehindTheBusyWindow) {
    ASSERT_TRUE(window->Start());
    // Sets the value directly on the adapter, not through the program, so the settings read by
    // Start do not know of it.
    app.adapter.Execute("AT$D2=1");
    app.messages.answers = {MessageAnswer::Ok};
    QString busyTitle;
    bool mainVisibleUnderneath = false;
    bool shownAfterEscape = false;
    // The Ok above answers the confirmation, which is recorded rather than shown, so the modal
    // window caught here is the busy one.
    WhenModal([&](QWidget* busy) {
        busyTitle = busy->windowTitle();
        mainVisibleUnderneath = window->isVisible();
        QTest::keyClick(busy, Qt::Key_Escape);  // the user cannot close it
        shownAfterEscape = busy->isVisible();
    });
    // Taken after the direct command, so the entry at this index is the first one the reset sends.
    const std::size_t before = app.adapter.CommandLog().size();

    Action("INIT_F")->trigger();
    EXPECT_EQ(app.messages.shown.size(), 1u);  // the confirmation only
    EXPECT_EQ(app.messages.shown[0].title, "初期値に戻す");
    EXPECT_EQ(busyTitle, "初期化");
    EXPECT_TRUE(mainVisibleUnderneath);
    EXPECT_TRUE(shownAfterEscape);
    EXPECT_EQ(TopLevel("INITIAL"), nullptr);
    EXPECT_EQ(app.adapter.CommandLog()[before], "AT&F");
    // After the reset the record in memory must agree with the adapter, whatever the factory value
    // is.
    EXPECT_EQ(std::to_string(app.settings.PowerFailRing), app.adapter.Value("AT$D2?"));
    EXPECT_TRUE(app.port.IsOpen());
}

class ResetRefused : public MainWindowTest {
protected:
    static emulator::AdapterOptions Options() {
        emulator::AdapterOptions options;
        options.errorOn = "AT&F";
        return options;
    }
    ResetRefused() : MainWindowTest(Options()) {}
};

TEST_F(ResetRefused, ErrorAnswerIsReportedAndNothingChanges) {
    ASSERT_TRUE(window->Start());
    // A copy, so that a change the refused reset made to app.settings would show up in the
    // comparison.
    const DeviceSettings before = app.settings;
    app.messages.answers = {MessageAnswer::Ok};
    Action("INIT_F")->trigger();
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(app.messages.shown[1].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
    EXPECT_EQ(app.settings, before);
    EXPECT_TRUE(app.port.IsOpen());
    EXPECT_EQ(TopLevel("INITIAL"), nullptr);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(MainWindowTest, FactoryResetCancelledSendsNothing) {
    ASSERT_TRUE(window->Start());
    const std::size_t before = app.adapter.CommandLog().size();
    app.messages.answers = {MessageAnswer::Cancel};
    Action("INIT_F")->trigger();
    // An unchanged log length shows that the question comes before the first command.
    EXPECT_EQ(app.adapter.CommandLog().size(), before);
}

TEST_F(MainWindowTest, HelpAndVersionFromTheMenuAndTheViewerClosesWithTheProgram) {
    ASSERT_TRUE(window->Start());
    Action("HELP")->trigger();
    QTextBrowser* viewer = OpenHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->source().toString(), "qrc:/help/context1.html");

    Action("VERSION")->trigger();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    // Refers into the recorded list, which grows with the save question at close, so it is read
    // before that.
    const MessageBox& version = app.messages.shown[0];
    EXPECT_EQ(version.title, "ﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(version.text, "ＴＯＲＶＡ設定ユーティリティ\r\r                 Ｖｅｒ１．２０\r");
    EXPECT_EQ(version.icon, MessageIcon::None);
    EXPECT_EQ(version.buttons, MessageButtons::Ok);

    app.messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The viewer may be deleted or just hidden by now; both count as closed.
    EXPECT_TRUE(OpenHelpViewer() == nullptr || !OpenHelpViewer()->isVisible());
}

}  // namespace
}  // namespace torva::testing
