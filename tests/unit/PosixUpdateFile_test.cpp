#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/TemporaryDirectory.h"
#include "update/UpdateFile.h"

namespace torva::testing {
namespace {

// What stands at the chosen path decides whether it is read; nothing there
// can hold the program.
TEST(PosixUpdateFile, ReadsRegularFilesOnly) {
    TemporaryDirectory dir;
    const std::string file = dir.Path() + "/fw.bin";
    std::ofstream(file, std::ios::binary) << std::string("\0\x01\xff\r\n", 5);
    const std::string fifo = dir.Path() + "/fifo.bin";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.Path() + "/link.bin";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);

    PosixUpdateFile update;
    std::string image;
    EXPECT_EQ(update.Size(file), 5u);
    ASSERT_TRUE(update.Open(file));
    ASSERT_TRUE(update.ReadWhole(5, image));
    EXPECT_EQ(image, std::string("\0\x01\xff\r\n", 5));
    // A file shorter than its size taken earlier.
    ASSERT_TRUE(update.Open(file));
    EXPECT_FALSE(update.ReadWhole(6, image));

    EXPECT_EQ(update.Size(link), 5u);  // a link to a file is that file
    for (const std::string& path : {fifo, dir.Path(), dir.Path() + "/gone.bin"}) {
        EXPECT_FALSE(update.Size(path)) << path;
        EXPECT_FALSE(update.Open(path)) << path;
        EXPECT_FALSE(update.IsOpen());
    }
}

}  // namespace
}  // namespace torva::testing
