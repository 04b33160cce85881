#include "host/WireLog.h"

#include <time.h>

namespace torva::emulator {

WireLog::~WireLog() {
    if (file_ != nullptr) std::fclose(file_);
}

bool WireLog::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

std::string WireLog::Escape(std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (u < 0x20 || u >= 0x7F) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

void WireLog::Write(char direction, std::string_view bytes) {
    if (file_ == nullptr || bytes.empty()) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(file_, "%lld.%06ld %c %s\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, direction,
                 Escape(bytes).c_str());
    // Flushed per line so a test can read the log while the emulator runs.
    std::fflush(file_);
}

}  // namespace torva::emulator
