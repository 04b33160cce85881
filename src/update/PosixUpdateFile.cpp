#include "update/UpdateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace torva {

std::unique_ptr<UpdateFile> MakePlatformUpdateFile() { return std::make_unique<PosixUpdateFile>(); }

PosixUpdateFile::~PosixUpdateFile() { Close(); }

std::optional<std::uint64_t> PosixUpdateFile::Size(const std::string& path) {
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

bool PosixUpdateFile::Open(const std::string& path) {
    Close();
    // Non-blocking, so that a FIFO put in the file's place cannot hold the
    // program at the open; only a regular file is read.
    int fd = -1;
    do {
        fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool PosixUpdateFile::ReadWhole(std::uint64_t size, std::string& image) {
    // Read straight into the image: the file's bytes are held once.
    if (fd_ < 0 || !MakeRoomForImage(size, image)) return false;
    std::size_t done = 0;
    while (done < image.size()) {
        const ssize_t n = read(fd_, image.data() + done, image.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;  // an error, or the file ended before its size
    }
    return true;
}

void PosixUpdateFile::Close() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
}

}  // namespace torva
