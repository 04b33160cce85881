/*
 * Checks reading and writing of the one-digit port file in the fixture's folder. Reading yields a
 * port from 1 to 9 and falls back to 1 for whatever else it finds, while writing reports failure
 * through its result and leaves no stray file behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/PortFile.h"
#include "support/PortFileFolder.h"

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(PortFileTest, FirstCharacterIsThePortAndAnythingElseMeansPortOne) {
    struct Case {
        const char* content;  // nullptr: no file
        int port;
    };
    const Case cases[] = {
        {nullptr, 1}, {"3\r\n", 3}, {"9", 9},      {"7junk\r\n", 7}, {"", 1},
        {"0\r\n", 1}, {"x\r\n", 1}, {" 4\r\n", 1}, {"\r\n", 1},
    };
    for (const Case& c : cases) {
        // Clears the previous row's file; having nothing to remove is no error.
        fs::remove(File());
        if (c.content) PutFile(File(), c.content);
        LinkState link;
        // No row expects 6, so a reader that leaves the number alone fails.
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

TEST_F(PortFileTest, WritesOneDigitAndCrLfReplacingTheOldFileAndLeavesNothingElse) {
    // Longer than the new content, so a tail left from the old file would show.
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
    // The one entry is the directory itself: no temporary is left, and missing-folder was not
    // created either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace torva::testing
