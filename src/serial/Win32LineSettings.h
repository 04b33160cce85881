#pragma once

#include <windows.h>

#include <optional>

namespace torva {

// The adapter's line: 8 data bits, no parity, 1 stop bit, RTS/CTS, DTR on,
// binary, and aborting reads and writes on a line error until the error is
// cleared. Written over what the port reports; every field not named here
// (the speed too, unless one is given) keeps the port's own value.
void ApplyAdapterLine(DCB& line, std::optional<DWORD> bitsPerSecond);

// Reads return at once with whatever has arrived; a write may take
// msPerByte x length + constantMs milliseconds (both 0: no limit).
COMMTIMEOUTS AdapterTimeouts(DWORD msPerByte, DWORD constantMs);

// The port's time-outs with reads changed for one wait: a read of one byte
// returns when that byte arrives, or empty after waitMs (at least 1; all
// read fields 0 would mean waiting for ever). Writes keep their limits.
COMMTIMEOUTS OneByteWaitTimeouts(const COMMTIMEOUTS& port, DWORD waitMs);

}  // namespace torva
