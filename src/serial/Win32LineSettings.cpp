/*
 * Fills in the Win32 structures for the line and its time-outs without touching a port; the caller
 * hands the results to the driver.
 */
#include "serial/Win32LineSettings.h"

namespace torva {

static_assert(sizeof(DCB) == 28, "DCBlength is the size of the 32-bit era block");

void ApplyAdapterLine(DCB& line, std::optional<DWORD> bitsPerSecond) {
    line.DCBlength = sizeof(DCB);
    if (bitsPerSecond) line.BaudRate = *bitsPerSecond;
    // Together these make the flags word 0x6095.
    line.fBinary = TRUE;
    line.fParity = FALSE;
    line.fOutxCtsFlow = TRUE;
    line.fOutxDsrFlow = FALSE;
    line.fDtrControl = DTR_CONTROL_ENABLE;
    line.fDsrSensitivity = FALSE;
    line.fTXContinueOnXoff = TRUE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    line.fRtsControl = RTS_CONTROL_HANDSHAKE;
    line.fAbortOnError = TRUE;
    line.fDummy2 = 0;
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
}

COMMTIMEOUTS AdapterTimeouts(DWORD msPerByte, DWORD constantMs) {
    COMMTIMEOUTS timeouts{};
    // MAXDWORD with both read totals at 0 is the Win32 combination for a read that returns
    // immediately, even with no bytes.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    timeouts.WriteTotalTimeoutMultiplier = msPerByte;
    timeouts.WriteTotalTimeoutConstant = constantMs;
    return timeouts;
}

COMMTIMEOUTS OneByteWaitTimeouts(const COMMTIMEOUTS& port, DWORD waitMs) {
    COMMTIMEOUTS timeouts = port;
    // The interval has to leave MAXDWORD, which stands for the immediate return. The total for one
    // byte is then 0 x 1 + waitMs: 250 waits up to 250 ms, 0 becomes 1.
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = waitMs == 0 ? 1 : waitMs;
    return timeouts;
}

}  // namespace torva
