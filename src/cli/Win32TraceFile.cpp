/*
 * Turns a trace path into an open stream: none for an empty path, standard error for "-",
 * otherwise a file emptied on opening.
 */
#include "cli/TraceFile.h"

#include <cerrno>
#include <cstring>

#include "cli/CliFailure.h"

namespace torva::cli {

std::FILE* OpenTraceFile(const std::string& path) {
    if (path.empty()) return nullptr;
    // This stream belongs to the whole program, so code that closes its trace must tell it from an
    // opened file.
    if (path == "-") return stderr;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        throw CliFailure(kBadUsage, "cannot write the trace file " + path + ": " + std::strerror(errno));
    return file;
}

}  // namespace torva::cli
