/*
 * Runs the program against the separate torva-emulator process and walks from the main window
 * through the display menu to the charges and the call records, clearing both. The emulator starts
 * with known charges and a records file, so the boxes can be compared with exact texts. Each
 * answer is set just before the click that brings up its question. At the end the adapter is
 * queried directly.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramOnEmulator.h"
#include "support/EmulatorProcess.h"

namespace torva::testing {
namespace {

constexpr auto VisibleWindow = ProgramOnEmulator::VisibleWindow;
constexpr auto Click = ProgramOnEmulator::Click;

// From the main menu through Dsp_Main to the charges and the records of
// torva-emulator, in real time, and the clears reaching the adapter.
class DisplayOnEmulator : public ProgramOnEmulatorTest {};

TEST_F(DisplayOnEmulator, ChargesAndRecordsShowAndClearWhatTheAdapterHolds) {
    TemporaryDirectory files;
    const std::string recordsFile = (std::filesystem::path(files.Path()) / "records.txt").string();
    // The explicit length of 5 keeps the NUL, which would otherwise end the string. The unnamed
    // stream closes at the end of this statement, so the file is complete before the emulator is
    // started with it.
    std::ofstream(recordsFile, std::ios::binary) << std::string(75, 'r') << "\r\n" << std::string("a\0b\r\n", 5);
    // A fatal failure inside StartProgram returns only from that function, so this stops the test
    // before program is used.
    ASSERT_NO_FATAL_FAILURE(StartProgram({"--total-charge", "1=120", "--total-charge", "2=30", "--total-charge", "0=x",
                                          "--last-charge", "1=1 5", "--records", recordsFile}));
    MainWindow& window = program->window;
    RecordingMessages& messages = program->messages;

    window.Button(7)->click();
    QWidget* menu = VisibleWindow("Dsp_Main");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(window.isVisible());

    Click(menu, "Command2");
    QWidget* charges = VisibleWindow("Kakin");
    ASSERT_NE(charges, nullptr);
    const auto box = [&](const char* name) { return charges->findChild<QLineEdit*>(name)->text(); };
    EXPECT_EQ(box("Text1"), "1 5");
    EXPECT_EQ(box("Text4"), "120");
    EXPECT_EQ(box("Text6"), "x");
    // "x" counts as 0 in the sum: 120 + 30 + 0 = 150.
    EXPECT_EQ(box("Text7"), "150");
    messages.answers = {MessageAnswer::Ok};
    Click(charges, "Command1");
    EXPECT_EQ(box("Text4"), "0");
    EXPECT_EQ(box("Text7"), "0");
    Click(charges, "Command2");

    Click(menu, "Command3");
    QWidget* records = VisibleWindow("Kousin");
    ASSERT_NE(records, nullptr);
    const auto shown = [&] { return records->findChild<QPlainTextEdit*>("Text1")->toPlainText(); };
    EXPECT_EQ(shown(), QString(70, 'r') + "\n" + QString(5, 'r') + "\na b\n");
    messages.answers = {MessageAnswer::Ok};
    Click(records, "Command1");
    EXPECT_EQ(shown(), "");
    Click(records, "Command2");
    Click(menu, "Command4");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(messages.shown.size(), 2u);  // the two questions, no error

    // Zeroes on the screen could come from the program alone; this answer proves that TEL1's
    // charge was reset in the adapter.
    EXPECT_EQ(program->AdapterAnswer("AT\\C10"), "\r\nAT\\C10 = 0\r\n");
    messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace torva::testing
