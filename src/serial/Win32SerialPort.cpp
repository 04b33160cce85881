#include "serial/Win32SerialPort.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "serial/PlatformSerialPort.h"
#include "serial/PortNames.h"
#include "serial/Win32LineSettings.h"

namespace torva {

namespace {

constexpr DWORD kQueueBytes = 2048;
// One read takes at most a full input queue.
constexpr DWORD kReadChunk = kQueueBytes;
constexpr double kLongestWaitSeconds = 86400.0;

HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

// What an error of CreateFileA means for the user.
PortOpening Refusal(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return PortOpening::Failed(PortProblem::Absent);
        // A COM port held by another program refuses with access denied.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return PortOpening::Failed(PortProblem::InUse);
        default: return PortOpening::Failed(PortProblem::Other, "Windows error " + std::to_string(error));
    }
}

// What the error of a failed ReadFile or WriteFile means for the user.
LinkFault FaultOf(DWORD error) {
    const std::string words = "Windows error " + std::to_string(error);
    switch (error) {
        // An unplugged USB adapter answers with these.
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_BAD_COMMAND:
        case ERROR_GEN_FAILURE:
        case ERROR_ACCESS_DENIED: return LinkFault(LinkProblem::DeviceGone, words);
        // fAbortOnError: a framing error or an overrun aborted the call.
        case ERROR_OPERATION_ABORTED: return LinkFault(LinkProblem::Other, "a line error aborted it (" + words + ")");
        default: return LinkFault(LinkProblem::Other, words);
    }
}

}  // namespace

Win32SerialPort::~Win32SerialPort() { Close(); }

PortOpening Win32SerialPort::Open(int portNumber) { return OpenPath(DevicePathForLastDigit(portNumber)); }

PortOpening Win32SerialPort::OpenPath(const std::string& devicePath) {
    Close();
    if (devicePath.empty()) return PortOpening::Failed(PortProblem::Absent);
    // No sharing: a second program gets a sharing violation while we hold it.
    const HANDLE handle = CreateFileA(devicePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Refusal(GetLastError());
    // A name that leads to a file or a pipe is no port; writing there could
    // change data of its own.
    if (GetFileType(handle) != FILE_TYPE_CHAR) {
        CloseHandle(handle);
        return PortOpening::Failed(PortProblem::NotSerial);
    }
    handle_ = handle;
    path_ = devicePath;
    readFailed_ = false;
    return PortOpening::Opened();
}

void Win32SerialPort::Close() {
    if (handle_ == nullptr) return;
    CloseHandle(AsHandle(handle_));
    handle_ = nullptr;
    kept_.DropBytes();
    readFailed_ = false;
    path_.clear();
}

bool Win32SerialPort::IsOpen() const { return handle_ != nullptr; }

bool Win32SerialPort::ApplyLine(const int* bitsPerSecond) {
    if (handle_ == nullptr) return false;
    if (bitsPerSecond != nullptr && *bitsPerSecond <= 0) return false;
    DCB line{};
    line.DCBlength = sizeof line;
    if (!GetCommState(AsHandle(handle_), &line)) return false;
    std::optional<DWORD> speed;
    if (bitsPerSecond != nullptr) speed = static_cast<DWORD>(*bitsPerSecond);
    ApplyAdapterLine(line, speed);
    return SetCommState(AsHandle(handle_), &line) != FALSE;
}

bool Win32SerialPort::Configure() {
    if (handle_ == nullptr) return false;
    const HANDLE handle = AsHandle(handle_);
    // Only the success counts: it proves the handle is a communications device.
    COMMPROP properties{};
    if (!GetCommProperties(handle, &properties)) return false;
    if (!SetCommMask(handle, 0)) return false;
    if (!SetupComm(handle, kQueueBytes, kQueueBytes)) return false;
    return ApplyLine(nullptr);
}

bool Win32SerialPort::SetSpeed(int bitsPerSecond) {
    if (handle_ == nullptr) return false;
    COMMPROP properties{};
    if (!GetCommProperties(AsHandle(handle_), &properties)) return false;
    return ApplyLine(&bitsPerSecond);
}

bool Win32SerialPort::SetWriteTimeouts(int msPerByte, int constantMs) {
    if (handle_ == nullptr || msPerByte < 0 || constantMs < 0) return false;
    COMMTIMEOUTS timeouts = AdapterTimeouts(static_cast<DWORD>(msPerByte), static_cast<DWORD>(constantMs));
    return SetCommTimeouts(AsHandle(handle_), &timeouts) != FALSE;
}

void Win32SerialPort::PurgeInput() {
    kept_.DropBytes();
    if (handle_ != nullptr) PurgeComm(AsHandle(handle_), PURGE_RXCLEAR);
}

void Win32SerialPort::ClearLineError() {
    DWORD errors = 0;
    COMSTAT status{};
    ClearCommError(AsHandle(handle_), &errors, &status);
}

bool Win32SerialPort::ClearErrors() {
    if (handle_ == nullptr) return false;
    readFailed_ = false;
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(AsHandle(handle_), &errors, &status)) return false;
    return kept_.HasBytes() || status.cbInQue > 0;
}

bool Win32SerialPort::Write(const std::string& bytes) {
    if (handle_ == nullptr) return kept_.WriteFailed(LinkFault(LinkProblem::NotOpen));
    if (bytes.size() > MAXDWORD)
        return kept_.WriteFailed(LinkFault(LinkProblem::Other, "a text too long for one write"));
    const HANDLE handle = AsHandle(handle_);
    const DWORD length = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    // Returns when the driver has taken every byte, or at the write time-out
    // with fewer.
    const bool ok = WriteFile(handle, bytes.data(), length, &written, nullptr) != FALSE;
    if (ok && written == length) return true;
    // Taken before anything else can change it.
    LinkFault fault = ok ? LinkFault(LinkProblem::WriteTimedOut) : FaultOf(GetLastError());
    // A line error aborted it: cleared, so that the next command gets its chance.
    if (!ok) ClearLineError();
    // The write is abandoned: what did not go out is dropped, so neither a
    // later write nor closing the port waits behind it.
    PurgeComm(handle, PURGE_TXABORT | PURGE_TXCLEAR);
    return kept_.WriteFailed(std::move(fault));
}

ReadAttempt Win32SerialPort::TryReadByte(char& byte) {
    if (handle_ == nullptr) return kept_.ReadFailed(LinkFault(LinkProblem::NotOpen));
    if (kept_.TakeByte(byte)) return ReadAttempt::Byte;
    if (readFailed_) {
        readFailed_ = false;
        return ReadAttempt::Failed;
    }
    char received[kReadChunk];
    DWORD count = 0;
    if (!ReadFile(AsHandle(handle_), received, sizeof received, &count, nullptr)) {
        // Aborted by a line error, or the device is gone: either way a failure.
        LinkFault fault = FaultOf(GetLastError());
        ClearLineError();
        return kept_.ReadFailed(std::move(fault));
    }
    return kept_.HandOut({received, count}, byte);
}

void Win32SerialPort::WaitForInput(double seconds) {
    if (handle_ == nullptr || !(seconds > 0) || kept_.HasBytes() || readFailed_) return;
    const HANDLE handle = AsHandle(handle_);
    // Rounded up: a wait cut short by rounding would only spin. A day bounds
    // it; the link never waits that long in one go.
    const DWORD waitMs = static_cast<DWORD>(std::ceil(std::min(seconds, kLongestWaitSeconds) * 1000.0));
    // The driver does the waiting: a read of one byte that returns when the
    // byte arrives or the time is up. Only reads change, and only for this one.
    COMMTIMEOUTS usual{};
    if (!GetCommTimeouts(handle, &usual)) return;
    COMMTIMEOUTS waiting = OneByteWaitTimeouts(usual, waitMs);
    // A call that fails leaves the failure to the next read, which sees it.
    if (!SetCommTimeouts(handle, &waiting)) return;
    char byte = 0;
    DWORD count = 0;
    const bool ok = ReadFile(handle, &byte, 1, &count, nullptr) != FALSE;
    const DWORD readError = ok ? ERROR_SUCCESS : GetLastError();
    SetCommTimeouts(handle, &usual);
    if (!ok) {
        // A line error or a lost device: cleared here, it must not be hidden,
        // so the next read fails, with this reason.
        kept_.ReadFailed(FaultOf(readError));
        ClearLineError();
        readFailed_ = true;
        return;
    }
    // Handed out by the next read, before anything that comes after it.
    kept_.KeepBytes({&byte, count});
}

std::optional<ModemLines> Win32SerialPort::ReadModemLines() {
    DWORD status = 0;
    if (handle_ == nullptr || !GetCommModemStatus(AsHandle(handle_), &status)) return std::nullopt;
    return ModemLines{(status & MS_CTS_ON) != 0, (status & MS_DSR_ON) != 0, (status & MS_RLSD_ON) != 0};
}

std::unique_ptr<SerialPort> MakePlatformSerialPort() { return std::make_unique<Win32SerialPort>(); }

}  // namespace torva
