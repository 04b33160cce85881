#include "cli/TraceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/CliFailure.h"

namespace torva::cli {

std::FILE* OpenTraceFile(const std::string& path) {
    if (path.empty()) return nullptr;
    if (path == "-") return stderr;
    // Non-blocking at first: a FIFO that nobody reads must not hold the
    // program before it has started.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string why = errno == ENXIO ? "nothing reads from it" : std::strerror(errno);
        throw CliFailure(kBadUsage, "cannot write the trace file " + path + ": " + why);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        close(fd);
        throw CliFailure(kBadUsage, "cannot write the trace file " + path + ": " + std::strerror(errno));
    }
    return file;
}

}  // namespace torva::cli
