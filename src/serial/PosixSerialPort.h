#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "serial/ReadAheadAndFault.h"
#include "serial/SerialPort.h"
#include "serial/ListedSerialPort.h"

namespace torva {

// A serial device through termios: a real port or a pseudo-terminal. The
// descriptor is non-blocking; every wait is a poll(), so no core spins
// while the link waits for the adapter.
class PosixSerialPort final : public SerialPort {
public:
    // The machine's ports come from list, for COM numbers without an entry.
    explicit PosixSerialPort(SerialPortLister list = ListSystemSerialPorts) : list_(std::move(list)) {}
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    // COM<portNumber> as DevicePathForLastDigit names it.
    PortOpening Open(int portNumber) override;
    // The device at the given path; when it is absent, not a terminal,
    // refused or locked by another program, why, and nothing stays open.
    PortOpening OpenPath(const std::string& devicePath);
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }

    bool Configure() override;
    // 230400, 115200, 57600, 38400, 19200 or 9600; any other speed fails.
    bool SetSpeed(int bitsPerSecond) override;
    // Both 0: writes wait as long as it takes.
    bool SetWriteTimeouts(int msPerByte, int constantMs) override;

    void PurgeInput() override;
    bool ClearErrors() override;

    // Returns once the bytes have left the output queue (TIOCOUTQ empty), as
    // a serial write completes elsewhere; a queue that does not drain within
    // the write time-outs is discarded and the write fails. A
    // pseudo-terminal reports an empty queue at once.
    bool Write(const std::string& bytes) override;
    // Asked again and again, at least every kWriteWaitSliceMs, while a write
    // waits for the line (the adapter holds CTS off, or the queue drains),
    // with the seconds it has waited; false abandons the write: its unsent
    // bytes are dropped and it fails as stopped. Empty: writes just wait.
    using WriteWaitHook = std::function<bool(double waitedSeconds)>;
    void SetWriteWaitHook(WriteWaitHook hook) { writeWait_ = std::move(hook); }
    static constexpr int kWriteWaitSliceMs = 200;

    ReadAttempt TryReadByte(char& byte) override;
    void WaitForInput(double seconds) override;
    LinkFault LastFault() const override { return kept_.LastFault(); }
    // TIOCMGET; nothing where the driver has no modem lines (ENOTTY on a
    // pseudo-terminal).
    std::optional<ModemLines> ReadModemLines() override;

    // The path the open port came from; empty when closed.
    const std::string& DevicePath() const { return path_; }

private:
    bool ApplyLineSettings(const int* bitsPerSecond);
    // Waits until the output queue is empty; past the deadline (none: no
    // limit) the queued output is discarded and the write fails.
    bool WaitUntilSent(const std::chrono::steady_clock::time_point* deadline,
                       std::chrono::steady_clock::time_point started);
    // Drops what the write did not send and fails it as stopped.
    bool AbandonWrite();

    SerialPortLister list_;
    int fd_ = -1;
    // The rest of each read from the device, and the last fault.
    ReadAheadAndFault kept_;
    std::string path_;
    int writeMsPerByte_ = 0;
    int writeConstantMs_ = 0;
    int bitsPerSecond_ = 0;  // as last set; 0 until then
    WriteWaitHook writeWait_;
    // Whether the write may go on waiting; false once the hook said stop.
    bool KeepWaiting(std::chrono::steady_clock::time_point since) const;
};

}  // namespace torva
