#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "serial/LinkFault.h"
#include "serial/SerialPort.h"

namespace torva {

// What a backend keeps from one call to the next: the bytes a system read
// took beyond the one byte asked for, handed out one at a time so that a
// byte costs no system call of its own, and why the last read or write
// failed, for LastFault. A purge or a close drops the bytes; the fault stays
// until another call fails.
class ReadAheadAndFault {
public:
    // Whether bytes read ahead wait to be handed out.
    bool HasBytes() const { return next_ < bytes_.size(); }
    // Hands out the oldest byte waiting; false when none waits.
    bool TakeByte(char& byte);
    // Keeps bytes read ahead, after any still waiting.
    void KeepBytes(std::string_view bytes);
    // Keeps the bytes one read took and hands out the oldest byte waiting:
    // what TryReadByte returns.
    ReadAttempt HandOut(std::string_view received, char& byte);
    void DropBytes();

    const LinkFault& LastFault() const { return fault_; }
    // Keep why a call failed; each returns what the failed call returns.
    bool WriteFailed(LinkFault fault);
    ReadAttempt ReadFailed(LinkFault fault);

private:
    std::string bytes_;
    std::size_t next_ = 0;  // the next byte of bytes_ to hand out
    LinkFault fault_;
};

}  // namespace torva
