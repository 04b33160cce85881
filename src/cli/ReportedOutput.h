#pragma once

#include <optional>
#include <string>

namespace torva::cli {

// Standard output and the trace are how torvactl reports what it did; a
// write to either that fails must end the command with an error instead of
// passing unseen. The first failure is kept for the rest of the process.

// Notes that a line could not be written to the trace file at path;
// error is the errno value.
void NoteTraceWriteFailed(const std::string& path, int error);

// Flushes standard output, then tells the first failed write to it or to
// the trace, as a message ("cannot write to standard output: Broken
// pipe"); nothing while both are well.
std::optional<std::string> FailedOutput();

}  // namespace torva::cli
