#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ProgramOnEmulator.h"
#include "support/EmulatorProcess.h"
#include "support/FileBytes.h"

namespace torva::testing {
namespace {

// The program's whole update against torva-emulator in real time: an adapter
// whose update is incomplete, the update from the main menu, the file
// delivered byte for byte, the success box, and the program's end.
class UpdateOnEmulator : public ProgramOnEmulatorTest {};

TEST_F(UpdateOnEmulator, AnIncompleteAdapterIsUpdatedAndTheProgramEnds) {
    std::string firmware(2100, '\0');
    for (std::size_t i = 0; i < firmware.size(); ++i) firmware[i] = static_cast<char>((i * 13 + 5) & 0xFF);
    TemporaryDirectory saved;
    const std::string image = saved.Path() + "/image.bin";
    ASSERT_NO_FATAL_FAILURE(StartProgram(
        {"--version", "ROM Version V0.00", "--download-size", std::to_string(firmware.size()), "--save-image", image}));
    std::ofstream(emulator->Directory() + "/TORVA130.BIN", std::ios::binary) << firmware;
    MainWindow& window = program->window;
    RecordingMessages& messages = program->messages;
    ASSERT_EQ(program->session.State().DeviceMode, LinkState::UpdateIncomplete);
    messages.shown.clear();  // the start-up's update-incomplete message

    QTest::mouseClick(window.findChild<QPushButton*>("Command8"), Qt::LeftButton);
    QWidget* screen = TopLevel("DLOAD");
    ASSERT_NE(screen, nullptr);
    auto* files = screen->findChild<QListWidget*>("File1");
    const auto found = files->findItems("TORVA130.BIN", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
    messages.answers = {MessageAnswer::Ok};
    QTest::mouseClick(screen->findChild<QPushButton*>("Command2"), Qt::LeftButton);

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了");
    EXPECT_EQ(FileBytes(image), firmware);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(program->session.Port().IsOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TopLevel("DLOAD"), nullptr);
}

}  // namespace
}  // namespace torva::testing
