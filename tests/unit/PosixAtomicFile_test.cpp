// The backup file's replacement: the mode of the file replaced is kept, a
// new file is private, and a replacement given up leaves nothing behind.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "cli/BackupFile.h"
#include "support/FileBytes.h"
#include "support/TemporaryDirectory.h"

namespace torva::cli {
namespace {

using testing::FileBytes;
using testing::PutFile;
using testing::TemporaryDirectory;

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    // The mask drops the file type bits, so a regular file of mode 0600 gives plain 0600, while
    // the setuid, setgid and sticky bits stay in the comparison.
    return status.st_mode & 07777;
}

std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(PosixAtomicFile, AReplacedFileKeepsItsMode) {
    // With 0400 even the owner, unless root, may not open the file for writing, so Commit has to
    // succeed without writing into it.
    for (const mode_t mode : {0600u, 0640u, 0644u, 0400u}) {
        TemporaryDirectory folder;
        const std::string path = folder.Path() + "/backup.json";
        PutFile(path, "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        AtomicFile file(path);
        file.Commit("new");
        EXPECT_EQ(FileBytes(path), "new");
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
}

TEST(PosixAtomicFile, ANewFileIsPrivate) {
    TemporaryDirectory folder;
    // The umask belongs to the whole process, hence the restoring call below. At 0 it takes no
    // bits away, so the 0600 found at the end must come from AtomicFile.
    const mode_t previous = umask(0);  // even with nothing masked
    const std::string path = folder.Path() + "/backup.json";
    {
        AtomicFile file(path);
        file.Commit("new");
    }
    umask(previous);
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(PosixAtomicFile, AReplacementGivenUpLeavesTheOldFileAlone) {
    TemporaryDirectory folder;
    const std::string path = folder.Path() + "/backup.json";
    PutFile(path, "old");
    { AtomicFile file(path); }
    EXPECT_EQ(FileBytes(path), "old");
    // The AtomicFile was destroyed without a Commit; a temporary file left behind would make this
    // two.
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

}  // namespace
}  // namespace torva::cli
