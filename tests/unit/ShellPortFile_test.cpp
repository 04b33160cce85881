#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "shell/PortFile.h"
#include "support/TemporaryDirectory.h"

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PortFileTest : public ::testing::Test {
protected:
    TemporaryDirectory folder;
    fs::path File() const { return fs::path(folder.Path()) / "COMPORT.DAT"; }
};

TEST_F(PortFileTest, FirstCharacterIsThePortAndAnythingElseMeansPortOne) {
    struct Case {
        const char* content;  // nullptr: no file
        int port;
    };
    const Case cases[] = {
        {nullptr, 1}, {"3\r\n", 3}, {"9", 9}, {"7junk\r\n", 7}, {"", 1},
        {"0\r\n", 1}, {"x\r\n", 1}, {" 4\r\n", 1}, {"\r\n", 1},
    };
    for (const Case& c : cases) {
        fs::remove(File());
        if (c.content) PutFile(File(), c.content);
        LinkState link;
        link.PortNumber = 6;
        ReadPortFile(link, folder.Path());
        EXPECT_EQ(link.PortNumber, c.port) << (c.content ? c.content : "(no file)");
    }
}

TEST_F(PortFileTest, UnreadableFileMeansPortOne) {
    fs::create_directory(File());  // opening it for reading fails
    LinkState link;
    ReadPortFile(link, folder.Path());
    EXPECT_EQ(link.PortNumber, 1);
}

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

TEST_F(PortFileTest, WritesOneDigitAndCrLfReplacingTheOldFileAndLeavesNothingElse) {
    PutFile(File(), "3\r\nold text that is longer");
    LinkState link;
    link.PortNumber = 5;
    ASSERT_TRUE(WritePortFile(link, folder.Path()));
    EXPECT_EQ(FileBytes(File()), "5\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(PortFileTest, FileThatCannotBeWrittenIsReportedAndLeavesNoTemporary) {
    LinkState link;
    link.PortNumber = 2;
    EXPECT_FALSE(WritePortFile(link, fs::path(folder.Path()) / "missing-folder"));

    // A directory in the file's place cannot be replaced by a file.
    fs::create_directory(File());
    EXPECT_FALSE(WritePortFile(link, folder.Path()));
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace torva::testing
