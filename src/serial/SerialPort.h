#pragma once

#include <optional>
#include <string>

#include "serial/LinkFault.h"
#include "serial/ModemLines.h"
#include "serial/PortOpening.h"

namespace torva {

// What one read attempt found.
enum class ReadAttempt { Byte, NoData, Failed };

// One serial device, with exactly the operations the link needs. The
// protocol's own rules (pauses, purging before a command, the whole-second
// time-outs) live in SerialLink, once for every backend.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the device that stands for COM<portNumber>; when it cannot, why:
    // absent, not a serial device, not permitted, in use by another program.
    virtual PortOpening Open(int portNumber) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // 8 data bits, no parity, 1 stop bit, RTS/CTS, raw; the speed is kept.
    virtual bool Configure() = 0;
    // The same line settings at the given speed.
    virtual bool SetSpeed(int bitsPerSecond) = 0;
    // A write may take msPerByte x length + constantMs milliseconds at most.
    virtual bool SetWriteTimeouts(int msPerByte, int constantMs) = 0;

    // Drops received bytes not yet read; bytes waiting to be sent stay.
    virtual void PurgeInput() = 0;
    // Clears the error state; true when received bytes wait to be read.
    virtual bool ClearErrors() = 0;

    // One write of the whole text; true when every byte went out in time.
    virtual bool Write(const std::string& bytes) = 0;
    // Takes one byte if one has arrived, without waiting.
    virtual ReadAttempt TryReadByte(char& byte) = 0;
    // Waits until input may be ready or the given seconds have passed.
    virtual void WaitForInput(double seconds) = 0;
    // Why the last Write or TryReadByte that failed, failed.
    virtual LinkFault LastFault() const = 0;
    // CTS, DSR and DCD as the device reports them now; nothing where they
    // cannot be read (a pseudo-terminal has no modem lines, a closed port).
    virtual std::optional<ModemLines> ReadModemLines() = 0;

    // LastFault of a Write that failed, with the lines as they are just
    // after it: what a user needs to know why the line held it back.
    LinkFault WriteFault() { return LastFault().WithLines(ReadModemLines()); }
};

}  // namespace torva
