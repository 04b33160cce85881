/*
 * Checks that a firmware image is read whole or refused with a usage failure before anything is
 * sent. ReadFirmwareImage gets its file access through an UpdateFile passed in by the caller, so
 * the tests can look at that object afterwards and find it closed, or put in one that changes the
 * file during the read. Most cases run on real files, links and a FIFO in a temporary directory;
 * the last exercises an UpdateFile that serves an image from memory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "cli/CliFailure.h"
#include "cli/FirmwareImage.h"
#include "cli/Sha256.h"
#include "support/TemporaryDirectory.h"
#include "update/UpdateFile.h"

namespace torva::cli {
namespace {

using testing::TemporaryDirectory;

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The usage failure's message, or "read" when the file was taken.
std::string Verdict(const std::string& path) {
    PosixUpdateFile file;
    try {
        ReadFirmwareImage(path, file);
    } catch (const CliFailure& failure) {
        EXPECT_EQ(failure.Status(), kBadUsage);
        // Checked on each refusal that passes through here: a failure must not leave the file
        // open.
        EXPECT_FALSE(file.IsOpen());
        return failure.what();
    }
    return "read";
}

TEST(TorvactlFirmwareImage, ReadsARegularFileWholeWithItsDigest) {
    TemporaryDirectory dir;
    // The length is given because the text starts with a NUL, where a plain C string would end: 5
    // control and high bytes plus the 8 of "firmware" make 13.
    const std::string bytes("\0\x01\xff\r\nfirmware", 13);
    WriteFile(dir.Path() + "/fw.bin", bytes);
    ASSERT_EQ(symlink((dir.Path() + "/fw.bin").c_str(), (dir.Path() + "/link.bin").c_str()), 0);
    for (const char* name : {"/fw.bin", "/link.bin"}) {
        PosixUpdateFile file;
        const FirmwareImage image = ReadFirmwareImage(dir.Path() + name, file);
        EXPECT_EQ(image.bytes, bytes);
        EXPECT_EQ(image.sha256, Sha256Hex(bytes));
        EXPECT_FALSE(file.IsOpen());
    }
}

// Nothing but a regular, readable, non-empty file of sensible size is read,
// and nothing there can hold the program.
TEST(TorvactlFirmwareImage, RefusesWhatIsNoFirmwareFile) {
    TemporaryDirectory dir;
    const std::string d = dir.Path();
    WriteFile(d + "/empty.bin", "");
    // An ordinary read-only open of a FIFO waits for a writer, and none ever comes here, so a
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo((d + "/fifo.bin").c_str(), 0600), 0);
    // Reading /dev/zero never reaches an end, so it has to be refused for what it is, not after a
    // read.
    ASSERT_EQ(symlink("/dev/zero", (d + "/zero.bin").c_str()), 0);
    ASSERT_EQ(symlink((d + "/gone").c_str(), (d + "/dangling.bin").c_str()), 0);
    // Sparse: its size alone is over the cap.
    WriteFile(d + "/huge.bin", "x");
    // truncate lengthens the file to one byte over the cap without writing the data, so the
    // smallest refused size costs hardly any disk space.
    ASSERT_EQ(truncate((d + "/huge.bin").c_str(), static_cast<off_t>(kMaxFirmwareBytes + 1)), 0);
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {d, "a folder"},
        {d + "/fifo.bin", "a FIFO"},
        {d + "/zero.bin", "a device"},
        {d + "/empty.bin", "empty"},
        {d + "/missing.bin", "no such file"},
        {d + "/dangling.bin", "leads nowhere"},
        {d + "/huge.bin", "far more than any firmware"},
        {"", "no file named"},
    };
    for (const Case& c : cases) {
        const std::string verdict = Verdict(c.path);
        EXPECT_NE(verdict.find(c.why), std::string::npos) << c.path << ": " << verdict;
        EXPECT_NE(verdict.find("nothing sent"), std::string::npos) << verdict;
    }
    if (geteuid() != 0) {  // root may read anything
        WriteFile(d + "/locked.bin", "firmware");
        // With mode 0 the file is still regular and not empty, so only opening it can fail.
        ASSERT_EQ(chmod((d + "/locked.bin").c_str(), 0), 0);
        EXPECT_NE(Verdict(d + "/locked.bin").find("cannot be opened"), std::string::npos);
    }
}

TEST(TorvactlFirmwareImage, AFileNameReachesTheMessageEscaped) {
    TemporaryDirectory dir;
    // No such file exists, so the refusal quotes its path. Printed raw, ESC ]0; up to BEL would
    // set a terminal's title; each control byte must come out as four visible characters, such as
    // \x1B.
    const std::string verdict = Verdict(dir.Path() + "/\x1b]0;owned\x07.bin");
    EXPECT_EQ(verdict.find('\x1b'), std::string::npos);
    EXPECT_NE(verdict.find("\\x1B]0;owned\\x07.bin"), std::string::npos) << verdict;
}

// A file written to while it is read could mix two images: refused.
TEST(TorvactlFirmwareImage, AFileThatChangesWhileReadIsRefused) {
    // Forwards to a real PosixUpdateFile, but lengthens the file right after the read. The read
    // itself succeeds with all 3000 bytes, so the change shows only to a check made afterwards,
    // when the file has 3004.
    class WrittenMeanwhile final : public UpdateFile {
    public:
        explicit WrittenMeanwhile(std::string path) : path_(std::move(path)) {}
        std::optional<std::uint64_t> Size(const std::string& p) override { return inner_.Size(p); }
        bool Open(const std::string& p) override { return inner_.Open(p); }
        bool ReadWhole(std::uint64_t size, std::string& image) override {
            const bool read = inner_.ReadWhole(size, image);
            std::ofstream(path_, std::ios::binary | std::ios::app) << "more";
            return read;
        }
        void Close() override { inner_.Close(); }
        bool IsOpen() const override { return inner_.IsOpen(); }

    private:
        PosixUpdateFile inner_;
        std::string path_;
    };
    TemporaryDirectory dir;
    const std::string path = dir.Path() + "/fw.bin";
    WriteFile(path, std::string(3000, 'f'));
    WrittenMeanwhile file(path);
    try {
        ReadFirmwareImage(path, file);
        ADD_FAILURE() << "a changed file was taken";
    } catch (const CliFailure& failure) {
        EXPECT_EQ(failure.Status(), kBadUsage);
        EXPECT_NE(std::string(failure.what()).find("changed while it was read"), std::string::npos);
    }
}

TEST(TorvactlFirmwareImage, TheHeldImageIsHandedOverOnce) {
    HeldUpdateFile file("firmware");
    std::string image;
    EXPECT_EQ(file.Size("ignored"), 8u);
    ASSERT_TRUE(file.Open("ignored"));
    ASSERT_TRUE(file.ReadWhole(8, image));
    EXPECT_EQ(image, "firmware");
    std::string again;
    // The first read used up the image, so a second one without a new Open fails instead of giving
    // the bytes again.
    EXPECT_FALSE(file.ReadWhole(8, again));
}

}  // namespace
}  // namespace torva::cli
