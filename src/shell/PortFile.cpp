/*
 * Keeps the chosen port number between runs in a small text file. Reading falls back to port 1,
 * while writing fills a temporary file and renames it over the old one, so the target name never
 * stands for half-written content.
 */
#include "shell/PortFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace torva {

void ReadPortFile(LinkState& link, const std::filesystem::path& folder) {
    link.PortNumber = 1;
    std::ifstream file(folder / kPortFileName, std::ios::binary);
    char first = 0;
    // Only the first byte counts: "3\r\n" gives 3, and "12" gives 1.
    if (file && file.get(first) && first >= '1' && first <= '9') link.PortNumber = first - '0';
}

namespace {
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero progress counts as failure too, or the loop could spin forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

bool WritePortFile(const LinkState& link, const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / kPortFileName;
    const std::filesystem::path temporary =
        folder / (std::string(kPortFileName) + ".new" + std::to_string(::getpid()));
    const std::string content = std::to_string(link.PortNumber) + "\r\n";

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The bytes must be on disk before the rename makes them the file.
    bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failed write; its own failure also
    // prevents the rename.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace torva
