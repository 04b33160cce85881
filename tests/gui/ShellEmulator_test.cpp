#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ShellTestSupport.h"
#include "exchange/CommandExchange.h"
#include "serial/Clock.h"
#include "serial/PosixSerialPort.h"
#include "serial/SerialLink.h"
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

    ShellOnEmulator() { SetUpLikeTheProgram(); serial.SetYieldHook([] { QCoreApplication::processEvents(); }); }

    PosixSerialPort port;
    SystemClock clock;
    SerialLink serial{port, clock};
    LinkState link;
    DeviceSettings settings;
    DisplayData display;
    CommandExchange exchange{serial, link};
    RecordingMessages messages;
    AppContext context{link, settings, display, serial, exchange, messages};
};

TEST_F(ShellOnEmulator, StartUpFindsTheAdapterAt115200AndSavesAtExit) {
    EmulatorProcess emulator({"--speed", "115200", "--echo", "off", "--codes", "digits"});
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    CurrentDirectory here(emulator.Directory());
    ASSERT_TRUE(here.Entered());

    MainWindow window(context);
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
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(ShellOnEmulator, BootFirmwareLeavesOnlyTheUpdateAndTheExit) {
    EmulatorProcess emulator({"--version", "ROM Version V0.00"});
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    CurrentDirectory here(emulator.Directory());

    MainWindow window(context);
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
