#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ShellTestSupport.h"
#include "app/ScreenRegistry.h"
#include "session/Session.h"
#include "shell/windows/MainWindow.h"
#include "support/EmulatorProcess.h"
#include "support/RecordingMessages.h"

namespace torva::testing {
namespace {

// The whole program's wiring against torva-emulator on a pseudo-terminal, in
// real time, in the emulator's folder (where COM1 and the port file live).
class ShellOnEmulator : public ::testing::Test {
protected:
    std::string PortFileBytes(const EmulatorProcess& emulator) const {
        std::ifstream file(std::filesystem::path(emulator.Directory()) / "COMPORT.DAT", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    ShellOnEmulator() {
        SetUpLikeTheProgram();
        session.Serial().SetYieldHook([] { QCoreApplication::processEvents(); });
    }

    // The main window with every screen, as the program builds it.
    std::unique_ptr<MainWindow> ProgramMainWindow() {
        auto window = std::make_unique<MainWindow>(context);
        window->SetScreenFactory(CreateScreen);
        return window;
    }

    Session session;  // this machine's serial port and clock
    LinkState& link = session.State();
    CommandExchange& exchange = session.Exchange();
    DeviceSettings settings;
    DisplayData display;
    RecordingMessages messages;
    AppContext context{session, settings, display, messages};
};

TEST_F(ShellOnEmulator, StartUpFindsTheAdapterAt115200AndSavesAtExit) {
    EmulatorProcess emulator({"--speed", "115200", "--echo", "off", "--codes", "digits"});
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    CurrentDirectory here(emulator.Directory());
    ASSERT_TRUE(here.Entered());

    std::unique_ptr<MainWindow> main = ProgramMainWindow();
    MainWindow& window = *main;
    ASSERT_TRUE(window.Start());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(PortFileBytes(emulator), "1\r\n");
    EXPECT_FALSE(link.EchoOn);
    EXPECT_FALSE(link.VerboseCodes);
    EXPECT_EQ(settings.InfoText[3], "ROM Version V1.20");

    messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(window.close());
    ASSERT_EQ(messages.shown.size(), 1u);  // the save question; "AT$S" acknowledged
    EXPECT_FALSE(session.Port().IsOpen());
}

// From the main menu to the adapter and back: what a screen registers is
// what the adapter then reports.
TEST_F(ShellOnEmulator, RegisteredScreensChangeWhatTheAdapterReports) {
    EmulatorProcess emulator(std::vector<std::string>{});
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    CurrentDirectory here(emulator.Directory());
    std::unique_ptr<MainWindow> main = ProgramMainWindow();
    MainWindow& window = *main;
    ASSERT_TRUE(window.Start());

    const auto openScreen = [&](int button, const char* name) -> QWidget* {
        window.Button(button)->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible()) return top;
        return nullptr;
    };
    const auto adapterValue = [&](const std::string& query) {
        std::string output;
        EXPECT_TRUE(exchange.QueryCommand(query, output)) << query;
        return output;
    };

    QWidget* telPort = openScreen(2, "Ana_A");
    ASSERT_NE(telPort, nullptr);
    const int newClass = settings.TelClass[1] == 1 ? 0 : 1;
    telPort->findChild<QRadioButton*>(QString("Option9(%1)").arg(newClass))->click();
    telPort->findChild<QPushButton*>("Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(adapterValue("AT$A1?"), "\r\nAT$A1 = " + std::to_string(newClass) + "\r\n");

    QWidget* common = openScreen(1, "CommDat");
    ASSERT_NE(common, nullptr);
    QCheckBox* tel2Global = common->findChild<QCheckBox*>("Check2(1)");
    tel2Global->setChecked(!tel2Global->isChecked());
    const int expected = tel2Global->isChecked() ? 0 : 1;
    common->findChild<QPushButton*>("Command2")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(adapterValue("AT$B5?"), "\r\nAT$B5 = " + std::to_string(expected) + "\r\n");
    EXPECT_TRUE(messages.shown.empty());

    messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(window.close());
}

// The second half of the settings screens, from the main menu to the
// adapter and back.
TEST_F(ShellOnEmulator, CommonDataAndSpeedDialScreensChangeWhatTheAdapterReports) {
    EmulatorProcess emulator(std::vector<std::string>{});
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    CurrentDirectory here(emulator.Directory());
    std::unique_ptr<MainWindow> main = ProgramMainWindow();
    MainWindow& window = *main;
    ASSERT_TRUE(window.Start());

    const auto openScreen = [&](int button, const char* name) -> QWidget* {
        window.Button(button)->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible()) return top;
        return nullptr;
    };
    const auto registerAndClose = [&](QWidget* screen, const char* button) {
        screen->findChild<QPushButton*>(button)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isVisible());
    };
    const auto adapterValue = [&](const std::string& query) {
        std::string output;
        EXPECT_TRUE(exchange.QueryCommand(query, output)) << query;
        return output;
    };

    QWidget* common = openScreen(9, "TEL12Comm");
    ASSERT_NE(common, nullptr);
    common->findChild<QLineEdit*>("Text5(1)")->setText("0312223333");
    common->findChild<QComboBox*>("Combo1")->setCurrentText("8");
    registerAndClose(common, "Command2");
    EXPECT_EQ(adapterValue("AT$Y1?"), "\r\nAT$Y1 = 0312223333\r\n");
    EXPECT_EQ(adapterValue("AT$D8?"), "\r\nAT$D8 = 8\r\n");

    QWidget* data = openScreen(6, "Data_1");
    ASSERT_NE(data, nullptr);
    data->findChild<QRadioButton*>("Option4(1)")->click();  // 使用する, without BACP
    data->findChild<QRadioButton*>("Option3(2)")->click();  // follow the ER signal
    registerAndClose(data, "Command1");
    EXPECT_EQ(adapterValue("AT$M1?"), "\r\nAT$M1 = 0\r\n");
    EXPECT_EQ(adapterValue("AT$M3?"), "\r\nAT$M3 = 1\r\n");
    EXPECT_EQ(adapterValue("AT&D?"), "\r\nAT&D = 2\r\n");

    QWidget* tel1Dial = openScreen(3, "Tan_A");
    ASSERT_NE(tel1Dial, nullptr);
    tel1Dial->findChild<QLineEdit*>("Text1(3)")->setText("0987");
    tel1Dial->findChild<QLineEdit*>("Text2(3)")->setText("12");
    registerAndClose(tel1Dial, "Command3");
    EXPECT_EQ(adapterValue("AT&Z103?"), "\r\nAT&Z103 = 0987/12\r\n");

    QWidget* tel2Dial = openScreen(5, "Tan_B");
    ASSERT_NE(tel2Dial, nullptr);
    tel2Dial->findChild<QPushButton*>("Command1")->click();  // 全クリア
    registerAndClose(tel2Dial, "Command3");
    EXPECT_EQ(adapterValue("AT&Z200?"), "\r\nAT&Z200 = \r\n");
    EXPECT_TRUE(messages.shown.empty());

    messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(window.close());
}

TEST_F(ShellOnEmulator, BootFirmwareLeavesOnlyTheUpdateAndTheExit) {
    EmulatorProcess emulator({"--version", "ROM Version V0.00"});
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    CurrentDirectory here(emulator.Directory());

    std::unique_ptr<MainWindow> main = ProgramMainWindow();
    MainWindow& window = *main;
    ASSERT_TRUE(window.Start());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "ＴＯＲＶＡがバージョンアップ未完状態のため、\rバージョンアップ以外の機能を実行することができません。");
    for (int number = 1; number <= 10; ++number)
        EXPECT_EQ(window.Button(number)->isEnabled(), number == 8 || number == 10) << number;

    // No save question with an incomplete update.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace torva::testing
