#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace torva::emulator {

// One line per chunk on the wire: monotonic seconds, '>' from the utility or
// '<' to it, and the bytes with CR, LF, backslash and non-printables escaped.
class WireLog {
public:
    WireLog() = default;
    ~WireLog();
    WireLog(const WireLog&) = delete;
    WireLog& operator=(const WireLog&) = delete;

    bool Open(const std::string& path);
    void Write(char direction, std::string_view bytes);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace torva::emulator
