#pragma once

#include <string>

#include "serial/ReadAheadAndFault.h"
#include "serial/SerialPort.h"

namespace torva {

// A COM port through the Win32 communications calls. The handle is opened
// for plain synchronous reads and writes; reads return at once with what has
// arrived, and the wait for input is a read that the driver holds until a
// byte arrives or the time is up, so no core spins while the link waits for
// the adapter.
class Win32SerialPort final : public SerialPort {
public:
    Win32SerialPort() = default;
    ~Win32SerialPort() override;
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

    // COM<portNumber> as DevicePathForLastDigit names it.
    PortOpening Open(int portNumber) override;
    // The device of the given name (\\.\COM3); when it is absent, in use,
    // refused or not a character device, why, and nothing stays open.
    PortOpening OpenPath(const std::string& devicePath);
    void Close() override;
    bool IsOpen() const override;

    bool Configure() override;
    bool SetSpeed(int bitsPerSecond) override;
    // Both 0: writes wait as long as it takes.
    bool SetWriteTimeouts(int msPerByte, int constantMs) override;

    void PurgeInput() override;
    bool ClearErrors() override;

    bool Write(const std::string& bytes) override;
    ReadAttempt TryReadByte(char& byte) override;
    void WaitForInput(double seconds) override;
    LinkFault LastFault() const override { return kept_.LastFault(); }
    // GetCommModemStatus; nothing where the driver cannot tell.
    std::optional<ModemLines> ReadModemLines() override;

    // The name the open port came from; empty when closed.
    const std::string& DevicePath() const { return path_; }

private:
    bool ApplyLine(const int* bitsPerSecond);
    // Clears a line error, which aborts every read and write until cleared.
    void ClearLineError();

    void* handle_ = nullptr;  // a HANDLE; null when closed
    // The rest of each read from the driver, the byte a wait read, and the
    // last fault.
    ReadAheadAndFault kept_;
    // A read that failed while waiting: the next read reports it.
    bool readFailed_ = false;
    std::string path_;
};

}  // namespace torva
