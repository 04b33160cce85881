// A backup file's content as torvactl restore and diff read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/BackupFile.h"
#include "cli/CliFailure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        torva::cli::ParseBackup(text, "fuzzed.json");
    } catch (const torva::cli::CliFailure&) {
        // A refused file is the sound answer to most inputs; anything else
        // thrown escapes and counts as a crash.
    }
    return 0;
}
