/*
 * Replaces a file as a whole: the content goes to a temporary file beside the target, and a rename
 * puts it in place. The constructor settles the target and opens the temporary, Commit writes and
 * renames, and the destructor discards whatever was not committed. Commit can succeed once per
 * object, because it gives up the descriptor.
 */
#include "cli/BackupFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/CliFailure.h"

namespace torva::cli {

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    // Through a symbolic link the file it leads to is replaced, not the link.
    std::error_code ignored;
    if (std::filesystem::is_symlink(path_, ignored)) {
        const auto target = std::filesystem::weakly_canonical(path_, ignored);
        if (!target.empty()) path_ = target.string();
    }
    struct stat status {};
    const bool replacing = stat(path_.c_str(), &status) == 0;
    // A rename would put an ordinary file where a device or FIFO stood.
    if (replacing && !S_ISREG(status.st_mode))
        throw CliFailure(kBadUsage, "cannot write " + path_ + ": not a regular file");
    // The same folder keeps the rename within one file system; the process number keeps two runs
    // apart.
    temporary_ = path_ + ".new" + std::to_string(getpid());
    // A backup holds phone numbers: private unless the file it replaces
    // was made readable on purpose, whose mode it keeps.
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) throw CliFailure(kBadUsage, "cannot write " + path_ + ": " + std::strerror(errno));
    if (replacing && fchmod(fd_, status.st_mode & 07777) != 0) {
        // Kept before the cleanup can change errno. The destructor does not run for a constructor
        // that throws, so the cleanup is done here.
        const std::string why = std::strerror(errno);
        close(fd_);
        fd_ = -1;
        unlink(temporary_.c_str());
        throw CliFailure(kBadUsage, "cannot write " + path_ + " with the mode it has: " + why);
    }
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        close(fd_);
        unlink(temporary_.c_str());
    }
}

void AtomicFile::Commit(const std::string& content) {
    std::size_t done = 0;
    // A write may take only part: after 4096 of 10000 bytes, the next starts at 4096.
    while (done < content.size()) {
        const ssize_t n = write(fd_, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw CliFailure(kBadUsage, "cannot write " + path_ + ": " + std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename gives it the target's name.
    const bool synced = fsync(fd_) == 0;
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || rename(temporary_.c_str(), path_.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        unlink(temporary_.c_str());
        throw CliFailure(kBadUsage, "cannot write " + path_ + ": " + why);
    }
}

}  // namespace torva::cli
