#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "shell/PortFile.h"
#include "support/PortFileFolder.h"

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

// Anything but a regular file counts as no file, and is never waited on.
TEST_F(PortFileTest, AFifoUnderTheNameIsNoFileAndDoesNotBlock) {
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] {
        LinkState link;
        ReadPortFile(link, folder.Path());
        return link.PortNumber;
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "ReadPortFile waits on a FIFO";
        // Release it: a writer lets the blocked open return.
        const int writer = ::open(File().c_str(), O_WRONLY);
        if (writer >= 0) ::close(writer);
    }
    EXPECT_EQ(read.get(), 1);
}

TEST_F(PortFileTest, ALinkToATerminalIsNoFile) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    fs::create_symlink(::ptsname(master), File());
    ASSERT_EQ(::write(master, "5\n", 2), 2);  // a line waits on the terminal
    LinkState link;
    ReadPortFile(link, folder.Path());
    EXPECT_EQ(link.PortNumber, 1);
    ::close(master);
}

TEST_F(PortFileTest, ALinkToARegularFileIsReadThroughIt) {
    PutFile(fs::path(folder.Path()) / "real", "4\r\n");
    fs::create_symlink("real", File());
    LinkState link;
    ReadPortFile(link, folder.Path());
    EXPECT_EQ(link.PortNumber, 4);
}

// The temporary file of the old writer had a guessable name; a link planted
// under it, or in the port file's own place, must not be written through.
TEST_F(PortFileTest, PlantedLinksAreNeverWrittenThrough) {
    const fs::path victim = fs::path(folder.Path()) / "victim";
    PutFile(victim, "precious");
    for (const std::string& name : {std::string("COMPORT.DAT.new") + std::to_string(::getpid()),
                                    std::string("COMPORT.DAT.tmp"), std::string("COMPORT.DAT.new")}) {
        fs::create_symlink(victim, fs::path(folder.Path()) / name);
    }
    LinkState link;
    link.PortNumber = 5;
    ASSERT_TRUE(WritePortFile(link, folder.Path()));
    EXPECT_EQ(FileBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(File()));
    EXPECT_EQ(FileBytes(File()), "5\r\n");

    // A link in the port file's place is replaced by the file, not followed.
    fs::remove(File());
    fs::create_symlink(victim, File());
    ASSERT_TRUE(WritePortFile(link, folder.Path()));
    EXPECT_EQ(FileBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(File()));
    EXPECT_EQ(FileBytes(File()), "5\r\n");
}

}  // namespace
}  // namespace torva::testing
