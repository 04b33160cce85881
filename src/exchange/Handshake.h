#pragma once

#include "exchange/LinkState.h"
#include "serial/SerialLink.h"

namespace torva {

inline constexpr int kHandshakeByteTimeoutSeconds = 2;
// An adapter that never falls silent still ends the handshake, as a failure:
// at this size, or at kAnswerTimeLimitSeconds.
inline constexpr std::size_t kMaxHandshakeAnswerBytes = 64 * 1024;

// Sends "ATI3" on a freshly configured port and learns from the raw answer
// whether the adapter echoes, how it reports results, and whether its
// firmware update is incomplete. True when the adapter can be worked with.
bool Handshake(SerialLink& serial, LinkState& state);

}  // namespace torva
