#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "serial/SerialPort.h"

namespace torva {

// Records every byte that passes a serial port, both ways, for a problem
// report. One line per run of bytes in one direction, so a command written
// byte by byte is one line and its answer the next:
//
//   <milliseconds> > ATI3\r
//   <milliseconds> < ATI3\r\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n
//   <milliseconds> * speed 230400
//
// The time is when the line's first byte passed, on a monotonic clock, in
// milliseconds since the trace began. ">" goes to the adapter, "<" comes
// from it, "*" notes what happened to the port. CR, LF, backslash and every
// byte outside printable ASCII are escaped (\r, \n, \\, \xHH), so a line
// never breaks. Everything else is passed through unchanged.
class TracingSerialPort final : public SerialPort {
public:
    using LineSink = std::function<void(std::string_view line)>;
    using MillisecondClock = std::function<double()>;

    // sink receives each finished line without its line feed. clock gives
    // monotonic milliseconds; by default the steady clock.
    TracingSerialPort(SerialPort& inner, LineSink sink, MillisecondClock clock = {});
    ~TracingSerialPort() override;
    TracingSerialPort(const TracingSerialPort&) = delete;
    TracingSerialPort& operator=(const TracingSerialPort&) = delete;

    PortOpening Open(int portNumber) override;
    void Close() override;
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Configure() override { return inner_.Configure(); }
    bool SetSpeed(int bitsPerSecond) override;
    bool SetWriteTimeouts(int msPerByte, int constantMs) override {
        return inner_.SetWriteTimeouts(msPerByte, constantMs);
    }
    void PurgeInput() override;
    bool ClearErrors() override { return inner_.ClearErrors(); }
    bool Write(const std::string& bytes) override;
    ReadAttempt TryReadByte(char& byte) override;
    void WaitForInput(double seconds) override { inner_.WaitForInput(seconds); }
    LinkFault LastFault() const override { return inner_.LastFault(); }
    std::optional<ModemLines> ReadModemLines() override { return inner_.ReadModemLines(); }

    // A note line ("*") of the caller's own, for what the port cannot see
    // (the device a port was opened from by path, for example).
    void Note(std::string_view text);
    // Ends the line being gathered, so the trace is complete up to now.
    void Flush();

private:
    double Now() const;
    void Append(char direction, std::string_view bytes);
    void Emit(double at, char direction, std::string_view text);

    SerialPort& inner_;
    LineSink sink_;
    MillisecondClock clock_;
    std::chrono::steady_clock::time_point start_;
    char pendingDirection_ = 0;  // 0: nothing gathered
    double pendingSince_ = 0.0;
    std::string pending_;
};

}  // namespace torva
