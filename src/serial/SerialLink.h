#pragma once

#include <functional>
#include <string>
#include <utility>

#include "serial/Clock.h"
#include "serial/SerialPort.h"

namespace torva {

// The serial operations the rest of the program uses, built once on any
// SerialPort: the pause and purge before a command, byte-by-byte writing,
// and byte reads with a time-out in whole seconds on the monotonic clock.
class SerialLink {
public:
    static constexpr int kWritePauseMs = 50;
    static constexpr int kDefaultWriteConstantMs = 1500;

    SerialLink(SerialPort& port, Clock& clock);

    // Called where the program lets the window system process its events.
    void SetYieldHook(std::function<void()> hook) { yield_ = std::move(hook); }
    // Called again and again while a read waits for the adapter, at least
    // every kWaitSliceSeconds, so the windows can repaint; it must not let
    // user input run, or a click could start a second exchange.
    void SetWaitHook(std::function<void()> hook) { wait_ = std::move(hook); }
    static constexpr double kWaitSliceSeconds = 0.1;

    bool OpenPort(int portNumber);
    void ClosePort();
    bool IsPortOpen() const { return port_.IsOpen(); }
    bool ConfigurePort();
    bool SetPortSpeed(int bitsPerSecond);
    // On failure the port is closed.
    bool SetPortTimeouts(int msPerByte, int constantMs);
    void PurgeInput();
    bool ClearPortErrors();
    bool WriteText(const std::string& text);
    bool WriteBytewise(const std::string& text);
    // On false the buffer keeps what it held.
    bool ReadByte(char& buffer, int timeoutSeconds);
    // Why the last read or write failed at the port; nothing after a read
    // that only timed out.
    const LinkFault& LastFault() const { return lastFault_; }

    Clock& GetClock() { return clock_; }
    void Yield() const;

private:
    SerialPort& port_;
    Clock& clock_;
    std::function<void()> yield_;
    std::function<void()> wait_;
    LinkFault lastFault_;
    bool Failed(LinkFault fault) {
        lastFault_ = std::move(fault);
        return false;
    }
    bool WriteToPort(const std::string& bytes);
};

}  // namespace torva
