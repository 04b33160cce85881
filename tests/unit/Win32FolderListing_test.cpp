/*
 * Runs the Windows path, listing, file and drive functions on path texts, on real entries in a
 * temporary folder and on the machine's own drives. Paths pass between these functions as UTF-8
 * text, and PathOfText converts them where the test itself calls the system. The folder test
 * creates its entries first, then lists them, and last takes the size of one and reads it through
 * the update file object.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/WideText.h"
#include "support/TemporaryDirectory.h"
#include "update/DriveRoots.h"
#include "update/FilePath.h"
#include "update/FolderListing.h"
#include "update/PathText.h"
#include "update/UpdateFile.h"

namespace torva {
namespace {

// 更新.BIN: a name outside every ANSI code page but the Japanese one.
const std::string kJapaneseName = "\xe6\x9b\xb4\xe6\x96\xb0.BIN";

void WriteFile(const std::string& path, const std::string& bytes) {
    // A narrow path would be read in the ANSI code page, hence PathOfText. Binary mode keeps line
    // ends unchanged, and the temporary stream closes at the end of the statement, so the file can
    // be opened again at once.
    std::ofstream(PathOfText(path), std::ios::binary) << bytes;
}

TEST(Win32FilePath, OneBackslashBetweenFolderAndName) {
    EXPECT_EQ(JoinFilePath("C:\\", "A.BIN"), "C:\\A.BIN");
    EXPECT_EQ(JoinFilePath("C:\\FW", "A.BIN"), "C:\\FW\\A.BIN");
    EXPECT_EQ(JoinFilePath("D:\\FW\\", "A.BIN"), "D:\\FW\\A.BIN");
    // The chain runs from the drive root down to the folder itself, so a root is a chain of one.
    EXPECT_EQ(FolderChain("C:\\"), (std::vector<std::string>{"C:\\"}));
    EXPECT_EQ(FolderChain("C:\\FW\\NEW"), (std::vector<std::string>{"C:\\", "C:\\FW", "C:\\FW\\NEW"}));
    EXPECT_EQ(FolderName("C:\\"), "C:\\");
    EXPECT_EQ(FolderName("C:\\FW\\NEW"), "NEW");
    EXPECT_EQ(DriveOfPath("D:\\FW", {"C:\\", "D:\\"}), "D:\\");
    EXPECT_EQ(DriveOfPath("C:\\", {"C:\\", "D:\\"}), "C:\\");
}

// Names travel as UTF-8 both ways: listed, joined and opened again.
TEST(Win32FolderListing, JapaneseNamesHiddenEntriesAndFolders) {
    testing::TemporaryDirectory dir;
    const std::string d = dir.Path();
    ASSERT_FALSE(d.empty());
    WriteFile(JoinFilePath(d, kJapaneseName), "fw");
    WriteFile(JoinFilePath(d, "notes.txt"), "x");
    WriteFile(JoinFilePath(d, "hidden.bin"), "x");
    ASSERT_TRUE(SetFileAttributesW(PathOfText(JoinFilePath(d, "hidden.bin")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(CreateDirectoryW(PathOfText(JoinFilePath(d, "sub.bin")).c_str(), nullptr));

    // One of four entries is left: notes.txt has another ending, hidden.bin is hidden and sub.bin
    // is a folder.
    EXPECT_EQ(ListMatchingFiles(d, "*.BIN"), (std::vector<std::string>{kJapaneseName}));
    EXPECT_EQ(ListSubfolders(d), (std::vector<std::string>{"sub.bin"}));
    EXPECT_TRUE(IsReadableFolder(d));
    EXPECT_FALSE(IsReadableFolder(JoinFilePath(d, "notes.txt")));

    auto file = MakePlatformUpdateFile();
    const std::string path = JoinFilePath(d, kJapaneseName);
    std::string image;
    EXPECT_EQ(file->Size(path), 2u);
    ASSERT_TRUE(file->Open(path));
    ASSERT_TRUE(file->ReadWhole(2, image));
    EXPECT_EQ(image, "fw");
    // Opened anew, so that the failure comes from asking for 3 bytes of a 2-byte file and not from
    // the read before.
    ASSERT_TRUE(file->Open(path));
    EXPECT_FALSE(file->ReadWhole(3, image));  // shorter than its size taken earlier
    for (const std::string& other : {JoinFilePath(d, "sub.bin"), JoinFilePath(d, "gone.bin")}) {
        EXPECT_FALSE(file->Size(other)) << other;
        EXPECT_FALSE(file->Open(other)) << other;
    }
}

// The drive letters that exist, shown as a Windows drive list shows them.
TEST(Win32DriveRoots, LettersThatExistShownInLowerCaseWithTheirLabel) {
    const std::vector<std::string> roots = SystemDriveRoots();
    ASSERT_NE(std::find(roots.begin(), roots.end(), "C:\\"), roots.end());
    const std::string caption = DriveCaption("C:\\");
    EXPECT_EQ(caption.substr(0, 2), "c:");
    // The label depends on the machine, so only its frame is checked: "c:" alone, or "c: [" up to
    // a closing bracket.
    EXPECT_TRUE(caption.size() == 2 || (caption.substr(2, 2) == " [" && caption.back() == ']')) << caption;
    // A letter with no drive behind it: its letter alone, and no box.
    EXPECT_EQ(DriveCaption("Q:\\"), "q:");
    EXPECT_FALSE(IsReadableFolder("Q:\\"));
}

}  // namespace
}  // namespace torva
