#pragma once

#include "serial/Clock.h"
#include "serial/ElapsedTime.h"

namespace torva {

// The longest the program waits for one answer, however its bytes trickle
// in: an adapter that keeps sending without ever ending (one byte every few
// seconds resets every per-byte time-out) must not hold the program forever.
//
// Chosen from the longest answer the program asks for, the communication
// record: even a generous 16 KiB of it takes 17 s at 9600 bit/s (960 bytes a
// second), and the adapter may be silent for up to 10 s before its first
// byte. Sixty seconds is more than twice that; every other answer (settings,
// handshake, download) is a few dozen bytes and ends far sooner.
inline constexpr int kAnswerTimeLimitSeconds = 60;

// Measures one answer against kAnswerTimeLimitSeconds on the program's
// monotonic clock. Start it when the wait for the answer begins.
class AnswerTimeLimit {
public:
    explicit AnswerTimeLimit(Clock& clock);
    // True once the whole answer has taken the limit or longer.
    bool Reached() const;

private:
    ElapsedTime elapsed_;
};

}  // namespace torva
