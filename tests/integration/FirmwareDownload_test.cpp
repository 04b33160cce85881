// A firmware download in real time against torva-emulator on a
// pseudo-terminal: the settle wait alone takes fifteen seconds, so there is
// one case, end to end.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/Handshake.h"
#include "session/Session.h"
#include "shell/Messages.h"
#include "support/EmulatorProcess.h"
#include "support/FileBytes.h"
#include "update/FirmwareDownload.h"
#include "update/UpdateFile.h"

namespace torva {
namespace {

using testing::CurrentDirectory;
using testing::EmulatorProcess;

TEST(FirmwareDownloadEndToEnd, TheAdapterSavesExactlyTheFileAndAcknowledgesIt) {
    std::string firmware(1300, '\0');
    for (std::size_t i = 0; i < firmware.size(); ++i) firmware[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    testing::TemporaryDirectory files;
    const std::string firmwarePath = files.Path() + "/TORVA.BIN";
    const std::string imagePath = files.Path() + "/received.img";
    std::ofstream(firmwarePath, std::ios::binary) << firmware;

    EmulatorProcess emulator({"--download-size", std::to_string(firmware.size()), "--save-image", imagePath});
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    CurrentDirectory here(emulator.Directory());
    Session session;
    SerialLink& link = session.Serial();
    ASSERT_TRUE(link.OpenPort(1) && link.ConfigurePort() && link.SetPortSpeed(230400) &&
                Handshake(link, session.State()));

    QuietMessages messages;
    PosixUpdateFile file;
    std::vector<std::string> percentages;
    DownloadView view;
    view.ShowPercentage = [&percentages](const std::string& text) { percentages.push_back(text); };
    RunFirmwareDownload(session, messages, file, firmwarePath, view);

    EXPECT_TRUE(session.State().UpdateResult);
    EXPECT_EQ(session.State().DeviceMode, LinkState::Normal);
    EXPECT_EQ(percentages, (std::vector<std::string>{" 0", " 39", " 78"}));
    EXPECT_EQ(testing::FileBytes(imagePath), firmware);

    // The emulator's record of when the pieces came: every block after the
    // settle wait (a block may come in more than one read). The gaps between
    // blocks are left to the unit tests: a loaded machine delays the
    // emulator's reads, which can bring two arrivals closer than the pause.
    std::istringstream times(testing::FileBytes(imagePath + ".times"));
    std::vector<double> at;
    double seconds = 0;
    std::size_t offset = 0, length = 0;
    while (times >> seconds >> offset >> length)
        if (offset % 512 == 0) at.push_back(seconds);
    EXPECT_EQ(at.size(), 3u);
    ASSERT_FALSE(at.empty());
    EXPECT_GE(at.front(), 14.5);

    // The adapter runs the new firmware.
    std::string version;
    ASSERT_TRUE(session.Exchange().QueryCommand("ATI3", version));
    EXPECT_NE(version.find("ROM Version V1.30"), std::string::npos);
}

}  // namespace
}  // namespace torva
