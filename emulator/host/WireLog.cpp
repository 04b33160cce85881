#include "host/WireLog.h"

#include <time.h>

#include "common/EscapedBytes.h"

namespace torva::emulator {

WireLog::~WireLog() {
    if (file_ != nullptr) std::fclose(file_);
}

bool WireLog::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void WireLog::Write(char direction, std::string_view bytes) {
    if (file_ == nullptr || bytes.empty()) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(file_, "%lld.%06ld %c %s\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, direction,
                 torva::EscapeBytes(bytes).c_str());
    // Flushed per line so a test can read the log while the emulator runs.
    std::fflush(file_);
}

}  // namespace torva::emulator
