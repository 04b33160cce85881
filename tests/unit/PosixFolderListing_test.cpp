/*
 * Checks how folders are listed for choosing a file and how their paths are taken apart and
 * joined. The listing tests build real entries in a temporary directory and compare complete
 * results, so order counts as well as content. The path tests work on strings alone and need no
 * such folders to exist.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "update/FilePath.h"
#include "update/FolderListing.h"

namespace torva {
namespace {

TEST(FolderListing, FilesByPatternAndFoldersWithoutHiddenOnes) {
    testing::TemporaryDirectory dir;
    const std::string d = dir.Path();
    for (const char* name : {"update.bin", "OTHER.BIN", "notes.txt", ".hidden.bin"})
        std::ofstream(d + "/" + name) << "x";
    ASSERT_EQ(mkdir((d + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((d + "/dir.bin").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((d + "/pipe.bin").c_str(), 0600), 0);
    ASSERT_EQ(symlink((d + "/notes.txt").c_str(), (d + "/link.bin").c_str()), 0);

    // Case is ignored in matching and in sorting: by bytes, OTHER.BIN would come before link.bin.
    // The link counts because it leads to a regular file, while the folder dir.bin, the FIFO
    // pipe.bin and the hidden file drop out.
    EXPECT_EQ(ListMatchingFiles(d, "*.BIN"), (std::vector<std::string>{"link.bin", "OTHER.BIN", "update.bin"}));
    EXPECT_EQ(ListMatchingFiles(d, "*.txt"), (std::vector<std::string>{"notes.txt"}));
    EXPECT_EQ(ListSubfolders(d), (std::vector<std::string>{"dir.bin", "sub"}));
    EXPECT_TRUE(IsReadableFolder(d));
    EXPECT_FALSE(IsReadableFolder(d + "/notes.txt"));
    EXPECT_FALSE(IsReadableFolder(d + "/gone"));
    EXPECT_TRUE(ListMatchingFiles(d + "/gone", "*").empty());
}

TEST(FolderListing, ChainFromTheRootDown) {
    EXPECT_EQ(FolderChain("/"), (std::vector<std::string>{"/"}));
    EXPECT_EQ(FolderChain("/home/user/fw"), (std::vector<std::string>{"/", "/home", "/home/user", "/home/user/fw"}));
    // A trailing slash adds no empty last step to the chain.
    EXPECT_EQ(FolderChain("/home/user/"), (std::vector<std::string>{"/", "/home", "/home/user"}));
}

TEST(FilePath, OneSlashBetweenFolderAndNameAndTheFolderNameShown) {
    EXPECT_EQ(JoinFilePath("/", "a.bin"), "/a.bin");
    EXPECT_EQ(JoinFilePath("/home/user", "a.bin"), "/home/user/a.bin");
    EXPECT_EQ(JoinFilePath("/media/usb/", "a.bin"), "/media/usb/a.bin");
    EXPECT_EQ(FolderName("/"), "/");
    EXPECT_EQ(FolderName("/home/user"), "user");
}

// Names are the file system's bytes, whatever their encoding.
TEST(FolderListing, NamesKeepTheirBytes) {
    testing::TemporaryDirectory dir;
    const std::string japanese = "\xe6\x9b\xb4\xe6\x96\xb0.BIN";  // 更新.BIN
    const std::string latin1 = "caf\xe9.BIN";                     // not UTF-8
    for (const std::string& name : {japanese, latin1}) std::ofstream(dir.Path() + "/" + name) << "x";
    // The name that is not UTF-8 is neither dropped nor altered. It comes first because its "c"
    // (0x63) sorts before the other's first byte, 0xE6.
    EXPECT_EQ(ListMatchingFiles(dir.Path(), "*.bin"), (std::vector<std::string>{latin1, japanese}));
}

}  // namespace
}  // namespace torva
