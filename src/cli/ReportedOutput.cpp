/*
 * Keeps the first failed write of the process, whether to the trace or to standard output, so that
 * the command can end with it.
 */
#include "cli/ReportedOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace torva::cli {

namespace {

std::optional<std::string>& FirstFailure() {
    static std::optional<std::string> failure;
    return failure;
}

}  // namespace

void NoteTraceWriteFailed(const std::string& path, int error) {
    // A later failure is often a result of the first, so it does not replace it.
    if (!FirstFailure())
        FirstFailure() = "cannot write the trace file " + (path == "-" ? std::string("(standard error)") : path) +
                         ": " + std::strerror(error);
}

std::optional<std::string> FailedOutput() {
    if (FirstFailure()) return FirstFailure();
    // Cleared so that an old error is not given as the reason; if it is still 0 after flushing,
    // the message goes without one.
    errno = 0;
    std::cout.flush();
    // Standard output is buffered by stdio beneath the stream.
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (!flushed || std::ferror(stdout) || !std::cout) {
        FirstFailure() = std::string("cannot write to standard output") +
                         (error != 0 ? std::string(": ") + std::strerror(error) : std::string());
    }
    return FirstFailure();
}

}  // namespace torva::cli
