/*
 * Runs the program against the adapter emulator started with chosen command line options, from
 * start-up to exit. The tests open screens from the main menu, change controls, register, and then
 * query the adapter itself, so a change has to travel the whole way to count. Answers to message
 * boxes are queued before the action that raises the box. The list of shown messages then proves
 * that no unexpected error appeared.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramOnEmulator.h"
#include "support/EmulatorProcess.h"
#include "support/FileBytes.h"

namespace torva::testing {
namespace {

// Returns the raw bytes, so the comparison covers the line ending as well as the port number.
std::string PortFileBytes(const EmulatorProcess& emulator) {
    return FileBytes(std::filesystem::path(emulator.Directory()) / "COMPORT.DAT");
}

// A screen's Register or Cancel: the screen goes and the main window is back.
void RegisterAndClose(ProgramOnEmulator& program, QWidget* screen, const char* button) {
    // The click may delete the screen, so callers must not use their screen pointer, or controls
    // found through it, after this returns.
    ProgramOnEmulator::Click(screen, button);
    EXPECT_TRUE(program.window.isVisible());
}

class ShellOnEmulator : public ProgramOnEmulatorTest {};

TEST_F(ShellOnEmulator, StartUpFindsTheAdapterAt115200AndSavesAtExit) {
    // A failed ASSERT inside StartProgram leaves only that function. This wrapper ends the test
    // too, before it uses a program that did not start.
    ASSERT_NO_FATAL_FAILURE(StartProgram({"--speed", "115200", "--echo", "off", "--codes", "digits"}));
    EXPECT_TRUE(program->window.isVisible());
    EXPECT_TRUE(program->messages.shown.empty());
    EXPECT_EQ(PortFileBytes(*emulator), "1\r\n");
    EXPECT_FALSE(program->session.State().EchoOn);
    EXPECT_FALSE(program->session.State().VerboseCodes);
    EXPECT_EQ(program->settings.InfoText[3], "ROM Version V1.20");

    // Queued before close(), because the save question is asked while close() is still running.
    program->messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(program->window.close());
    ASSERT_EQ(program->messages.shown.size(), 1u);  // the save question; "AT$S" acknowledged
    EXPECT_FALSE(program->session.Port().IsOpen());
}

// From the main menu to the adapter and back: what a screen registers is
// what the adapter then reports.
TEST_F(ShellOnEmulator, RegisteredScreensChangeWhatTheAdapterReports) {
    ASSERT_NO_FATAL_FAILURE(StartProgram({}));

    QWidget* telPort = program->OpenFromMainMenu(2, "Ana_A");
    ASSERT_NE(telPort, nullptr);
    // Picks a class other than the current one, so the later query can tell a registered change
    // from an untouched setting: 1 becomes 0, anything else becomes 1.
    const int newClass = program->settings.TelClass[1] == 1 ? 0 : 1;
    telPort->findChild<QRadioButton*>(QString("Option9(%1)").arg(newClass))->click();
    RegisterAndClose(*program, telPort, "Command1");
    EXPECT_EQ(program->AdapterAnswer("AT$A1?"), "\r\nAT$A1 = " + std::to_string(newClass) + "\r\n");

    QWidget* common = program->OpenFromMainMenu(1, "CommDat");
    ASSERT_NE(common, nullptr);
    QCheckBox* tel2Global = common->findChild<QCheckBox*>("Check2(1)");
    tel2Global->setChecked(!tel2Global->isChecked());
    // The setting runs opposite to the check box: checked is reported as 0, unchecked as 1. The
    // expected value is worked out before registering, while the check box still exists.
    const int expected = tel2Global->isChecked() ? 0 : 1;
    RegisterAndClose(*program, common, "Command2");
    EXPECT_EQ(program->AdapterAnswer("AT$B5?"), "\r\nAT$B5 = " + std::to_string(expected) + "\r\n");
    EXPECT_TRUE(program->messages.shown.empty());

    // Answering No lets the window close without a save.
    program->messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(program->window.close());
}

// The second half of the settings screens, from the main menu to the
// adapter and back.
TEST_F(ShellOnEmulator, CommonDataAndSpeedDialScreensChangeWhatTheAdapterReports) {
    ASSERT_NO_FATAL_FAILURE(StartProgram({}));

    QWidget* common = program->OpenFromMainMenu(9, "TEL12Comm");
    ASSERT_NE(common, nullptr);
    common->findChild<QLineEdit*>("Text5(1)")->setText("0312223333");
    common->findChild<QComboBox*>("Combo1")->setCurrentText("8");
    RegisterAndClose(*program, common, "Command2");
    // The answer is compared whole, with its echoed name, spacing and line ends, so a changed
    // reply format fails here too.
    EXPECT_EQ(program->AdapterAnswer("AT$Y1?"), "\r\nAT$Y1 = 0312223333\r\n");
    EXPECT_EQ(program->AdapterAnswer("AT$D8?"), "\r\nAT$D8 = 8\r\n");

    QWidget* data = program->OpenFromMainMenu(6, "Data_1");
    ASSERT_NE(data, nullptr);
    data->findChild<QRadioButton*>("Option4(1)")->click();  // 使用する, without BACP
    data->findChild<QRadioButton*>("Option3(2)")->click();  // follow the ER signal
    RegisterAndClose(*program, data, "Command1");
    EXPECT_EQ(program->AdapterAnswer("AT$M1?"), "\r\nAT$M1 = 0\r\n");
    EXPECT_EQ(program->AdapterAnswer("AT$M3?"), "\r\nAT$M3 = 1\r\n");
    EXPECT_EQ(program->AdapterAnswer("AT&D?"), "\r\nAT&D = 2\r\n");

    QWidget* tel1Dial = program->OpenFromMainMenu(3, "Tan_A");
    ASSERT_NE(tel1Dial, nullptr);
    tel1Dial->findChild<QLineEdit*>("Text1(3)")->setText("0987");
    tel1Dial->findChild<QLineEdit*>("Text2(3)")->setText("12");
    RegisterAndClose(*program, tel1Dial, "Command3");
    // Row 3 of both field arrays belongs to entry 103. The adapter joins the two texts with a
    // slash, "0987" and "12" giving "0987/12".
    EXPECT_EQ(program->AdapterAnswer("AT&Z103?"), "\r\nAT&Z103 = 0987/12\r\n");

    QWidget* tel2Dial = program->OpenFromMainMenu(5, "Tan_B");
    ASSERT_NE(tel2Dial, nullptr);
    tel2Dial->findChild<QPushButton*>("Command1")->click();  // 全クリア
    RegisterAndClose(*program, tel2Dial, "Command3");
    // A cleared entry is still answered, with nothing after the equals sign and its space.
    EXPECT_EQ(program->AdapterAnswer("AT&Z200?"), "\r\nAT&Z200 = \r\n");
    EXPECT_TRUE(program->messages.shown.empty());

    program->messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(program->window.close());
}

TEST_F(ShellOnEmulator, BootFirmwareLeavesOnlyTheUpdateAndTheExit) {
    // This version string is what makes the program treat the adapter as left in an unfinished
    // update; the other options keep their defaults.
    ASSERT_NO_FATAL_FAILURE(StartProgram({"--version", "ROM Version V0.00"}));
    MainWindow& window = program->window;
    ASSERT_EQ(program->messages.shown.size(), 1u);
    EXPECT_EQ(program->messages.shown[0].text,
              "ＴＯＲＶＡがバージョンアップ未完状態のため、\rバージョンアップ以外の機能を実行することができません。");
    // Comparing for equality checks both directions: 8 and 10 must be enabled and the other eight
    // disabled.
    for (int number = 1; number <= 10; ++number)
        EXPECT_EQ(window.Button(number)->isEnabled(), number == 8 || number == 10) << number;

    // No save question with an incomplete update.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(program->messages.shown.size(), 1u);
}

}  // namespace
}  // namespace torva::testing
