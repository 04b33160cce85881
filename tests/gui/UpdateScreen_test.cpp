/*
 * Exercises the firmware file screen and the progress window behind it, using a real main window,
 * an in-process emulated adapter and a temporary folder of files. The fixture opens the screen
 * through the main window's button; tests choose a file, queue the answer to the confirmation and
 * press start, then compare the adapter's received image with the file. Message boxes are recorded
 * in app.messages, so an answer must be queued before the click or key that raises the question.
 * Closed screens are deleted later, so tests deliver those deletions by hand before looking for a
 * screen again. The DownloadWindow tests need no main window and call Run() directly.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/ScreenRegistry.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/MainWindow.h"
#include "support/AppHarness.h"
#include "update/windows/DownloadWindow.h"
#include "update/windows/UpdateFileScreen.h"

namespace torva::testing {
namespace {

// A single repeated byte: equality with the received image proves its length and values, not the
// order of its blocks.
const std::string kFirmware(1000, '\x5A');

// Tells the emulated adapter how long the image will be, so it has to agree with the file the
// tests write.
emulator::AdapterOptions Adapter() {
    emulator::AdapterOptions options;
    options.downloadSize = kFirmware.size();
    return options;
}

// The main window on the emulated adapter in process, started in a folder
// that holds firmware files, with the program's own screen registry.
class UpdateScreenTest : public ::testing::Test {
protected:
    // The files exist before the window does. Their names mix upper and lower case and include a
    // .txt file and a subfolder, so that the pattern and folder tests have something to leave out.
    UpdateScreenTest() : app(Adapter()) {
        SetUpLikeTheProgram();
        std::ofstream(files.Path() + "/update.bin", std::ios::binary) << kFirmware;
        std::ofstream(files.Path() + "/OTHER.BIN") << "x";
        std::ofstream(files.Path() + "/notes.txt") << "x";
        mkdir((files.Path() + "/sub").c_str(), 0700);
        std::ofstream(files.Path() + "/sub/inner.bin") << "x";
        here = std::make_unique<CurrentDirectory>(files.Path());
        app.port.Open(1);
        // The link state is set directly, as no start-up exchange with the adapter takes place
        // here.
        app.state.EchoOn = true;
        app.state.VerboseCodes = true;
        app.state.DeviceMode = LinkState::Normal;
        // Lets Qt handle events whenever the serial side yields, since a running transfer
        // otherwise holds the only thread.
        app.serial.SetYieldHook([] { QCoreApplication::processEvents(); });
        window = std::make_unique<MainWindow>(app.context, app.folder.Path());
        window->SetScreenFactory(CreateScreen);
        window->show();
    }
    // This body runs before the members are destroyed, so a screen left open by a test is closed
    // and deleted while the main window and harness still exist. There is no running event loop to
    // carry out the deferred deletion.
    ~UpdateScreenTest() override {
        if (QWidget* screen = TopLevel("DLOAD")) screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns null if no such window appeared or it has another type, so callers assert on the
    // result first.
    UpdateFileScreen* Open() {
        QTest::mouseClick(window->Button(8), Qt::LeftButton);
        return qobject_cast<UpdateFileScreen*>(TopLevel("DLOAD"));
    }
    template <typename T>
    static T* Control(QWidget* screen, const char* name) {
        // Yields null when either the name or the type does not match; asking for QWidget accepts
        // any kind of control.
        return screen->findChild<T*>(name);
    }
    static QStringList Items(QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text().trimmed();
        return items;
    }
    // Finds the item by the end of its text and requires exactly one match. The ASSERT leaves just
    // this helper, and the calling test goes on. The click goes to the viewport because
    // visualItemRect is in viewport coordinates.
    static void ClickItem(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }

    // Members are destroyed in reverse order: the window goes before the harness whose context it
    // uses, and the folder is removed last.
    TemporaryDirectory files;
    AppHarness app;
    std::unique_ptr<CurrentDirectory> here;
    std::unique_ptr<MainWindow> window;
};

TEST_F(UpdateScreenTest, LayoutCaptionsAndFit) {
    UpdateFileScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "バージョンアップ");
    // At 15 twips to the pixel, 8445 / 15 = 563 and 5280 / 15 = 352.
    EXPECT_EQ(screen->Content()->size(), QSize(563, 352));  // 8445 x 5280 twips
    EXPECT_FALSE(window->isVisible());
    const struct {
        const char* name;
        QRect place;
    } places[] = {
        {"Dir1", {16, 24, 217, 170}},     {"Drive1", {16, 208, 217, 20}}, {"File1", {256, 24, 217, 172}},
        {"Combo1", {256, 208, 217, 20}},  {"Text1", {256, 264, 217, 18}}, {"Command2", {256, 304, 217, 33}},
        {"Command1", {496, 312, 57, 25}},
    };
    for (const auto& p : places) {
        QWidget* control = Control<QWidget>(screen, p.name);
        ASSERT_NE(control, nullptr) << p.name;
        EXPECT_EQ(control->geometry(), p.place) << p.name;
    }
    EXPECT_EQ(Control<QComboBox>(screen, "Combo1")->currentText(), "*.BIN");
    EXPECT_TRUE(Control<QLineEdit>(screen, "Text1")->isReadOnly());
    EXPECT_TRUE(Control<QLineEdit>(screen, "Text1")->text().isEmpty());
    for (const char* name : {"Label1", "Label2", "Label3", "Command1", "Command2"}) {
        QWidget* control = Control<QWidget>(screen, name);
        // Labels and buttons share no text() in a common base class, but both have a "text"
        // property, so one loop can measure either.
        const QString text = control->property("text").toString();
        EXPECT_LE(QFontMetrics(control->font()).horizontalAdvance(text), control->width()) << name;
    }
}

// The keyboard as the user meets the screen: the focus starts in the folder
// list and Tab walks the controls in the layout's order, the cancel button
// last; the help item opens help context 10.
TEST_F(UpdateScreenTest, KeyboardAndHelp) {
    UpdateFileScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Without an active window focusWidget() may be null, and the loop below would record nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QStringList order;
    // Stops when the focus is back at the first control, which closes the circle. The limit of 20
    // ends the loop if Tab gets stuck or never returns there.
    for (QWidget* focus = QApplication::focusWidget(); focus && order.size() < 20;
         focus = QApplication::focusWidget()) {
        if (!order.empty() && focus->objectName() == order.front()) break;
        order << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"Dir1", "Drive1", "File1", "Combo1", "Text1", "Command2", "Command1"}));

    const QList<QAction*> menu = screen->menuBar()->actions();
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu[0]->objectName(), "HELP_DLOAD");
    EXPECT_EQ(menu[0]->text(), "ヘルプ(&H)");
    menu[0]->trigger();
    ASSERT_NE(OpenHelpViewer(), nullptr);
    EXPECT_EQ(OpenHelpViewer()->source().toString(), "qrc:/help/context10.html");
    // The viewer is reached through a global function, not the fixture, so it is closed here and
    // does not stay open for later tests.
    CloseHelp();
}

TEST_F(UpdateScreenTest, TheFileChoice) {
    UpdateFileScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    auto* files = Control<QListWidget>(screen, "File1");
    auto* folders = Control<QListWidget>(screen, "Dir1");
    auto* pattern = Control<QComboBox>(screen, "Combo1");
    auto* chosen = Control<QLineEdit>(screen, "Text1");
    EXPECT_EQ(Items(files), (QStringList{"OTHER.BIN", "update.bin"}));  // letters of any case

    ClickItem(files, "update.bin");
    const QString path = QString::fromStdString(this->files.Path()) + "/update.bin";
    EXPECT_EQ(chosen->text(), path);

    // A colon typed into the pattern goes at once; the caret stays put.
    pattern->lineEdit()->setFocus();
    // Position 2 lies between "." and "B". A colon left in would give "*.:BIN" with the caret at
    // 3, so text and caret together show it was taken out.
    pattern->lineEdit()->setCursorPosition(2);
    QTest::keyClicks(pattern->lineEdit(), ":");
    EXPECT_EQ(pattern->currentText(), "*.BIN");
    EXPECT_EQ(pattern->lineEdit()->cursorPosition(), 2);
    pattern->lineEdit()->selectAll();
    QTest::keyClicks(pattern->lineEdit(), "*.txt");
    EXPECT_EQ(Items(files), (QStringList{"notes.txt"}));

    // Another folder lists its files; the chosen file stays.
    const auto sub = folders->findItems("sub", Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    // Whether one click or two activates an item depends on the platform style; emitting the
    // signal avoids that.
    emit folders->itemActivated(sub[0]);
    pattern->setEditText("*.BIN");
    EXPECT_EQ(Items(files), (QStringList{"inner.bin"}));
    // Text1 holds a full path, so it still names the file in the first folder although the list
    // now shows "sub".
    EXPECT_EQ(chosen->text(), path);
}

// A keyboard-only user: Tab into the file list chooses nothing by itself;
// any key that selects a file is the list's Click, the first one even on
// the item the list made current by itself; re-listing keeps the choice;
// Tab on to the start button and Enter asks to start.
TEST_F(UpdateScreenTest, AFileIsChosenByKeyboardAloneAndTheUpdateStarted) {
    // One key and the file that Text1 must name right after it.
    struct Press {
        Qt::Key key;
        const char* file;
    };
    // The list makes its first row current without choosing it. Home or Up then leaves the current
    // row where it is, as does Down in a list of one, and still has to choose the file; with two
    // files Down moves on to the second. The U key finds "update.bin" by its first letter. The
    // last case must end on "update.bin" in the files' folder, because the checks after the loop
    // continue from that screen.
    const struct {
        const char* what;
        const char* folder;  // "sub" holds one file, the files' folder two
        std::vector<Press> presses;
    } cases[] = {
        {"one file, Down", "sub", {{Qt::Key_Down, "inner.bin"}}},
        {"one file, Home", "sub", {{Qt::Key_Home, "inner.bin"}}},
        {"one file, End", "sub", {{Qt::Key_End, "inner.bin"}}},
        {"two files, Home first", "", {{Qt::Key_Home, "OTHER.BIN"}, {Qt::Key_End, "update.bin"}}},
        {"two files, Up first", "", {{Qt::Key_Up, "OTHER.BIN"}}},
        {"two files, Down first", "", {{Qt::Key_Down, "update.bin"}}},
        {"two files, every key",
         "",
         {{Qt::Key_End, "update.bin"},
          {Qt::Key_Home, "OTHER.BIN"},
          {Qt::Key_Down, "update.bin"},
          {Qt::Key_Up, "OTHER.BIN"},
          {Qt::Key_U, "update.bin"}}},
    };
    UpdateFileScreen* screen = nullptr;
    QListWidget* files = nullptr;
    QLineEdit* chosen = nullptr;
    QString folder;
    for (const auto& c : cases) {
        // The old screen must be gone before the next Open(), which looks the window up by name
        // and could otherwise find the closed one.
        if (screen) {
            screen->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const std::string path = this->files.Path() + (*c.folder ? std::string("/") + c.folder : "");
        // The screen starts in the process's current folder, so this has to be set before Open().
        // It lasts for one pass of the loop.
        CurrentDirectory there(path);
        screen = Open();
        ASSERT_NE(screen, nullptr) << c.what;
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen)) << c.what;
        files = Control<QListWidget>(screen, "File1");
        chosen = Control<QLineEdit>(screen, "Text1");
        folder = QString::fromStdString(path) + "/";
        // Two steps in the Tab order: from Dir1 to Drive1, then to File1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), files) << c.what;
        EXPECT_TRUE(files->currentIndex().isValid()) << c.what;  // the list's own current item
        EXPECT_TRUE(chosen->text().isEmpty()) << c.what;
        for (const Press& press : c.presses) {
            QTest::keyClick(files, press.key);
            EXPECT_EQ(chosen->text().toStdString(), (folder + press.file).toStdString()) << c.what;
        }
    }
    // Re-listing with another pattern changes nothing in Text1.
    auto* pattern = Control<QComboBox>(screen, "Combo1");
    // The first pattern drops "update.bin" from the list and the second brings it back; neither
    // listing may clear or replace the choice.
    pattern->setEditText("*.txt");
    pattern->setEditText("*.BIN");
    EXPECT_EQ(chosen->text(), folder + "update.bin");
    // Coming back to the list by Tab must not choose again either.
    files->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chosen->text(), folder + "update.bin");

    // Three steps: Combo1, Text1, then Command2.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "Command2");
    app.messages.answers = {MessageAnswer::Cancel};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].title, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ実行の確認");
    EXPECT_TRUE(app.port.writeCalls.empty());
}

TEST_F(UpdateScreenTest, ADriveThatIsNotReadyGivesWayToTheDirectorysDrive) {
    UpdateFileScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    const std::string folder = screen->FolderPath();
    // Both "/" and the files' folder contain the current folder; the longer root is the one
    // expected to be selected.
    screen->UseDriveRoots({"/", files.Path(), "/media/no-such-volume"});
    auto* drives = Control<QComboBox>(screen, "Drive1");
    EXPECT_EQ(drives->currentText().toStdString(), files.Path());

    // Setting the index from code does not emit activated(), which Qt keeps for the user's own
    // choice, so the signal follows by hand. The third root does not exist: the selection returns
    // to the folder's drive and the folder stays.
    drives->setCurrentIndex(2);
    emit drives->activated(2);
    EXPECT_EQ(drives->currentText().toStdString(), files.Path());
    EXPECT_EQ(screen->FolderPath(), folder);

    drives->setCurrentIndex(0);
    emit drives->activated(0);
    EXPECT_EQ(screen->FolderPath(), "/");
    EXPECT_EQ(drives->currentText(), "/");
}

TEST_F(UpdateScreenTest, StartWithoutAFileDoesNothingAndCancelSendsNothing) {
    UpdateFileScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Nothing has been chosen yet, so the button must not even ask for confirmation.
    QTest::mouseClick(Control<QPushButton>(screen, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(app.messages.shown.empty());

    ClickItem(Control<QListWidget>(screen, "File1"), "update.bin");
    app.messages.answers = {MessageAnswer::Cancel};
    QTest::mouseClick(Control<QPushButton>(screen, "Command2"), Qt::LeftButton);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_TRUE(app.port.writeCalls.empty());
    // Cancelling the question leaves the screen open for another choice.
    EXPECT_TRUE(screen->isVisible());
}

// Leaving by Command1 shows one message, while closing the window shows none; the main window
// returns in both cases.
TEST_F(UpdateScreenTest, OnlyTheCancelButtonTellsOfAnIncompleteUpdate) {
    app.state.DeviceMode = LinkState::UpdateIncomplete;
    for (const bool byButton : {true, false}) {
        app.messages.shown.clear();
        UpdateFileScreen* screen = Open();
        ASSERT_NE(screen, nullptr) << byButton;
        if (byButton) QTest::mouseClick(Control<QPushButton>(screen, "Command1"), Qt::LeftButton);
        else screen->close();
        // Delivers the deletion now, so the main window can be checked and the next pass opens a
        // new screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(app.messages.shown.size(), byButton ? 1u : 0u);
    }
}

// Command8 works in every mode; after the update the program ends through
// the main window's close, without the save question.
TEST_F(UpdateScreenTest, AnUpdateDeliversTheFileAndEndsTheProgram) {
    for (const int mode : {LinkState::Normal, LinkState::UpdateIncomplete}) {
        SCOPED_TRACE(mode);
        // Puts back what an update leaves changed: the device mode, the recorded messages, the
        // hidden main window and the closed port. The second pass depends on it.
        app.state.DeviceMode = mode;
        app.messages.shown.clear();
        window->show();
        app.port.Open(1);
        UpdateFileScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        ClickItem(Control<QListWidget>(screen, "File1"), "update.bin");
        // Answers the confirmation, the first of the two boxes; the second reports the end.
        app.messages.answers = {MessageAnswer::Ok};
        QTest::mouseClick(Control<QPushButton>(screen, "Command2"), Qt::LeftButton);

        EXPECT_EQ(app.adapter.DownloadedImage(), kFirmware);
        ASSERT_EQ(app.messages.shown.size(), 2u);
        EXPECT_EQ(app.messages.shown[1].title, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了");
        // Holds after a successful update too, even when the pass began in Normal mode.
        EXPECT_EQ(app.state.DeviceMode, LinkState::UpdateIncomplete);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(app.port.IsOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(TopLevel("DLOAD"), nullptr);
    }
}

// No close box, no system menu; Esc, Alt+F4 and a close request all leave
// the download running to its end.
TEST(DownloadWindow, CannotBeClosedOrStoppedWhileItRuns) {
    SetUpLikeTheProgram();
    AppHarness app(Adapter());
    TemporaryDirectory files;
    const std::string path = files.Path() + "/update.bin";
    std::ofstream(path, std::ios::binary) << kFirmware;
    app.port.Open(1);
    app.state.EchoOn = true;
    app.state.VerboseCodes = true;
    app.state.DeviceMode = LinkState::Normal;
    DownloadWindow progress(app.context, path);
    // With CustomizeWindowHint set, Qt adds no default title bar buttons, so the hints that are
    // absent really are switched off.
    const Qt::WindowFlags flags = progress.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);

    int attempts = 0;
    bool stayed = true;
    // Run() does not return until the download is over, so this hook is where the test gets a turn
    // in between. Calls made while the window is not showing are skipped and do not count as
    // attempts.
    app.serial.SetYieldHook([&] {
        if (!progress.isVisible()) return;
        ++attempts;
        QTest::keyClick(&progress, Qt::Key_Escape);
        QTest::keyClick(&progress, Qt::Key_F4, Qt::AltModifier);
        progress.close();
        QCoreApplication::processEvents();
        // Once false it remains false, so a window that vanished for a moment and came back is
        // still noticed.
        stayed = stayed && progress.isVisible();
    });
    progress.Run();
    // Without this check, a hook that never ran would leave stayed true and prove nothing.
    EXPECT_GE(attempts, 3);  // the command and both blocks
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(app.state.UpdateResult);
    EXPECT_EQ(app.adapter.DownloadedImage(), kFirmware);
}

TEST(DownloadWindow, LayoutAndTheLabelsItShows) {
    SetUpLikeTheProgram();
    AppHarness app(Adapter());
    app.port.Open(1);
    app.state.DeviceMode = LinkState::Normal;
    // The port is open and the mode is Normal, so the absent file is what ends the run.
    DownloadWindow progress(app.context, "/no/such/file.bin");
    EXPECT_EQ(progress.objectName(), "DL_EXE");
    EXPECT_EQ(progress.windowTitle(), "バージョンアップ実行中");
    // Again 15 twips to the pixel: 5985 / 15 = 399 and 2505 / 15 = 167.
    EXPECT_EQ(progress.size(), QSize(399, 167));  // 5985 x 2505 twips
    auto* percentage = progress.findChild<QLabel*>("Label1");
    auto* unit = progress.findChild<QLabel*>("Label2");
    ASSERT_TRUE(percentage && unit);
    EXPECT_EQ(unit->text(), "％ 経過");
    // Masked because the alignment value also carries the vertical flags.
    EXPECT_EQ(percentage->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_LE(QFontMetrics(unit->font()).horizontalAdvance(unit->text()), unit->width());
    // A vanished file: the read error, nothing sent, the window gone.
    progress.Run();
    EXPECT_FALSE(progress.isVisible());
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ");
    EXPECT_TRUE(app.port.writeCalls.empty());
    EXPECT_FALSE(app.state.UpdateResult);
}

}  // namespace
}  // namespace torva::testing
