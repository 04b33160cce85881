#include "shell/PortFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace torva {

namespace {

ssize_t RetryOnSignal(const auto& call) {
    ssize_t n;
    do {
        n = call();
    } while (n < 0 && errno == EINTR);
    return n;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = RetryOnSignal([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void ReadPortFile(LinkState& link, const std::filesystem::path& folder) {
    link.PortNumber = 1;
    // Opened without waiting, and read only when it is a plain file: a FIFO
    // or a terminal planted under the name would otherwise hold the program
    // in open() or read() before any window shows.
    const int fd = ::open((folder / kPortFileName).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    char first = 0;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        RetryOnSignal([&] { return ::read(fd, &first, 1); }) == 1 && first >= '1' && first <= '9') {
        link.PortNumber = first - '0';
    }
    ::close(fd);
}

bool WritePortFile(const LinkState& link, const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / kPortFileName;
    const std::string content = std::to_string(link.PortNumber) + "\r\n";

    // A fresh name that nobody can have planted a link under: mkstemp
    // creates the file itself, exclusively, and never through a link.
    std::string temporary = (folder / (std::string(kPortFileName) + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The bytes must be on disk before the rename makes them the file.
    bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // rename() replaces the name itself: a link in the port file's place is
    // replaced, never followed, and a failure keeps the old file.
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace torva
