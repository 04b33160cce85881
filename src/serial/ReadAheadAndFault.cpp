#include "serial/ReadAheadAndFault.h"

#include <utility>

namespace torva {

bool ReadAheadAndFault::TakeByte(char& byte) {
    if (!HasBytes()) return false;
    byte = bytes_[next_++];
    return true;
}

void ReadAheadAndFault::KeepBytes(std::string_view bytes) {
    bytes_.erase(0, next_);
    next_ = 0;
    bytes_.append(bytes);
}

ReadAttempt ReadAheadAndFault::HandOut(std::string_view received, char& byte) {
    KeepBytes(received);
    return TakeByte(byte) ? ReadAttempt::Byte : ReadAttempt::NoData;
}

void ReadAheadAndFault::DropBytes() {
    bytes_.clear();
    next_ = 0;
}

bool ReadAheadAndFault::WriteFailed(LinkFault fault) {
    fault_ = std::move(fault);
    return false;
}

ReadAttempt ReadAheadAndFault::ReadFailed(LinkFault fault) {
    fault_ = std::move(fault);
    return ReadAttempt::Failed;
}

}  // namespace torva
