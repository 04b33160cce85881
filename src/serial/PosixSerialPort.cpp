#include "serial/PosixSerialPort.h"

#include "serial/PlatformSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "serial/PortNames.h"

namespace torva {

namespace {

using SteadyClock = std::chrono::steady_clock;
// Input queue size of the port: one read takes at most this much.
constexpr std::size_t kReadChunk = 2048;
// While output drains, the queue is looked at again after at most this long.
constexpr std::int64_t kDrainStepMs = 20;

std::optional<speed_t> SpeedConstant(int bitsPerSecond) {
    switch (bitsPerSecond) {
        case 230400: return B230400;
        case 115200: return B115200;
        case 57600: return B57600;
        case 38400: return B38400;
        case 19200: return B19200;
        case 9600: return B9600;
        default: return std::nullopt;
    }
}

// Drivers without modem lines or exclusive mode (pseudo-terminals among
// them) refuse these requests; that is no reason to refuse the port.
bool IoctlRefusedByDriver(int error) { return error == ENOTTY || error == EINVAL; }

// tcsetattr succeeds when any part of the request took, so the result is
// read back and compared on the fields the link depends on.
bool LineSettingsTook(const termios& wanted, const termios& actual) {
    constexpr tcflag_t kControl = CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL | CREAD;
    constexpr tcflag_t kInput = IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF;
    constexpr tcflag_t kLocal = ECHO | ECHONL | ICANON | ISIG | IEXTEN;
    return (actual.c_cflag & kControl) == (wanted.c_cflag & kControl) &&
           (actual.c_iflag & kInput) == (wanted.c_iflag & kInput) &&
           (actual.c_lflag & kLocal) == (wanted.c_lflag & kLocal) &&
           (actual.c_oflag & OPOST) == (wanted.c_oflag & OPOST) && actual.c_cc[VMIN] == wanted.c_cc[VMIN] &&
           actual.c_cc[VTIME] == wanted.c_cc[VTIME] && cfgetispeed(&actual) == cfgetispeed(&wanted) &&
           cfgetospeed(&actual) == cfgetospeed(&wanted);
}

// What an errno from a read or a write means for the user: the errors of a
// device that is no longer there, or the system's own words.
LinkFault FaultOf(int error) {
    switch (error) {
        case EIO:
        case ENXIO:
        case ENODEV: return LinkFault(LinkProblem::DeviceGone, std::strerror(error));
        default:
            return LinkFault(LinkProblem::Other,
                             std::string(std::strerror(error)) + " (errno " + std::to_string(error) + ")");
    }
}

// What an errno from opening or locking the device means for the user.
PortOpening Refusal(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENXIO:
        case ENODEV: return PortOpening::Failed(PortProblem::Absent);
        case EACCES:
        case EPERM:
        case EROFS: return PortOpening::Failed(PortProblem::NoPermission);
        // EBUSY: another program holds the device exclusively (TIOCEXCL) or
        // its lock.
        case EBUSY: return PortOpening::Failed(PortProblem::InUse);
        default:
            return PortOpening::Failed(PortProblem::Other,
                                       std::string(std::strerror(error)) + " (errno " + std::to_string(error) + ")");
    }
}

int PollOnce(int fd, short events, int timeoutMs, short& revents) {
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, timeoutMs);
    revents = ready > 0 ? entry.revents : 0;
    return ready;
}

}  // namespace

PosixSerialPort::~PosixSerialPort() { Close(); }

PortOpening PosixSerialPort::Open(int portNumber) { return OpenPath(DevicePathForLastDigit(portNumber, list_)); }

PortOpening PosixSerialPort::OpenPath(const std::string& devicePath) {
    Close();
    if (devicePath.empty()) return PortOpening::Failed(PortProblem::Absent);

    // Only character devices get opened at all: opening anything else
    // (a tape, a FIFO) could have effects of its own.
    struct stat status {};
    if (stat(devicePath.c_str(), &status) != 0) return Refusal(errno);
    if (!S_ISCHR(status.st_mode)) return PortOpening::Failed(PortProblem::NotSerial);

    int fd = -1;
    do {
        fd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Refusal(errno);

    const auto fail = [fd](PortOpening why) {
        close(fd);
        return why;
    };
    // /dev/null and the like open fine but are no line.
    if (!isatty(fd)) return fail(PortOpening::Failed(PortProblem::NotSerial));
    // Root passes TIOCEXCL, so the lock is what keeps a second program out.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(Refusal(errno == EWOULDBLOCK ? EBUSY : errno));
    if (ioctl(fd, TIOCEXCL) != 0 && !IoctlRefusedByDriver(errno)) return fail(Refusal(errno));
    // The adapter wants DTR on while the port is open.
    const int dtr = TIOCM_DTR;
    if (ioctl(fd, TIOCMBIS, &dtr) != 0 && !IoctlRefusedByDriver(errno)) {
        const int error = errno;
        ioctl(fd, TIOCNXCL);
        return fail(Refusal(error));
    }

    fd_ = fd;
    path_ = devicePath;
    return PortOpening::Opened();
}

void PosixSerialPort::Close() {
    if (fd_ < 0) return;
    // Exclusive mode outlives this descriptor while another one (the
    // emulator's) holds the terminal, and would refuse our own reopening.
    ioctl(fd_, TIOCNXCL);
    close(fd_);  // also releases the lock; never retried, the descriptor is gone either way
    fd_ = -1;
    kept_.DropBytes();
    path_.clear();
    bitsPerSecond_ = 0;
}

bool PosixSerialPort::ApplyLineSettings(const int* bitsPerSecond) {
    if (fd_ < 0) return false;
    termios settings{};
    if (tcgetattr(fd_, &settings) != 0) return false;
    cfmakeraw(&settings);
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
    settings.c_cflag |= CS8 | CLOCAL | CREAD | CRTSCTS;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads return at once; ReadByte does its own waiting.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (bitsPerSecond != nullptr) {
        const auto speed = SpeedConstant(*bitsPerSecond);
        if (!speed || cfsetispeed(&settings, *speed) != 0 || cfsetospeed(&settings, *speed) != 0) return false;
    }
    if (tcsetattr(fd_, TCSANOW, &settings) != 0) return false;
    termios actual{};
    return tcgetattr(fd_, &actual) == 0 && LineSettingsTook(settings, actual);
}

bool PosixSerialPort::Configure() { return ApplyLineSettings(nullptr); }

bool PosixSerialPort::SetSpeed(int bitsPerSecond) {
    if (!ApplyLineSettings(&bitsPerSecond)) return false;
    bitsPerSecond_ = bitsPerSecond;
    return true;
}

bool PosixSerialPort::SetWriteTimeouts(int msPerByte, int constantMs) {
    if (fd_ < 0 || msPerByte < 0 || constantMs < 0) return false;
    writeMsPerByte_ = msPerByte;
    writeConstantMs_ = constantMs;
    return true;
}

void PosixSerialPort::PurgeInput() {
    kept_.DropBytes();
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

bool PosixSerialPort::ClearErrors() {
    // termios keeps no sticky error state to clear; what counts is the queue.
    int waiting = 0;
    return fd_ >= 0 && (kept_.HasBytes() || (ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0));
}

bool PosixSerialPort::Write(const std::string& bytes) {
    if (fd_ < 0) return kept_.WriteFailed(LinkFault(LinkProblem::NotOpen));
    // One deadline for the whole text, however the kernel splits it.
    const bool bounded = writeMsPerByte_ != 0 || writeConstantMs_ != 0;
    const std::int64_t budgetMs =
        static_cast<std::int64_t>(writeMsPerByte_) * static_cast<std::int64_t>(bytes.size()) + writeConstantMs_;
    const auto started = SteadyClock::now();
    const auto deadline = started + std::chrono::milliseconds(budgetMs);

    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = write(fd_, bytes.data() + sent, bytes.size() - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return kept_.WriteFailed(FaultOf(errno));

        if (!KeepWaiting(started)) return AbandonWrite();
        int waitMs = -1;
        if (bounded) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
            if (left <= 0) {
                // The write is abandoned: what did not go out is dropped, so
                // neither a later write nor closing the port waits behind it.
                tcflush(fd_, TCOFLUSH);
                return kept_.WriteFailed(LinkFault(LinkProblem::WriteTimedOut));
            }
            waitMs = static_cast<int>(std::min<std::int64_t>(left, INT_MAX));
        }
        if (writeWait_ && (waitMs < 0 || waitMs > kWriteWaitSliceMs)) waitMs = kWriteWaitSliceMs;
        short revents = 0;
        if (PollOnce(fd_, POLLOUT, waitMs, revents) < 0 && errno != EINTR) return kept_.WriteFailed(FaultOf(errno));
        if (revents & (POLLHUP | POLLERR | POLLNVAL))
            return kept_.WriteFailed(LinkFault(LinkProblem::DeviceGone, "hung up"));
    }
    return WaitUntilSent(bounded ? &deadline : nullptr, started);
}

bool PosixSerialPort::KeepWaiting(SteadyClock::time_point since) const {
    return !writeWait_ || writeWait_(std::chrono::duration<double>(SteadyClock::now() - since).count());
}

bool PosixSerialPort::AbandonWrite() {
    tcflush(fd_, TCOFLUSH);
    return kept_.WriteFailed(LinkFault(LinkProblem::Stopped));
}

bool PosixSerialPort::WaitUntilSent(const SteadyClock::time_point* deadline, SteadyClock::time_point started) {
    // A write is complete when its bytes have left, not when the kernel has
    // queued them: the caller's pauses and checks must describe the line.
    for (;;) {
        int queued = 0;
        if (ioctl(fd_, TIOCOUTQ, &queued) != 0) {
            // A driver that cannot count its queue: only an unbounded write
            // may wait for it blindly.
            return deadline != nullptr || tcdrain(fd_) == 0 || kept_.WriteFailed(FaultOf(errno));
        }
        if (queued <= 0) return true;
        if (!KeepWaiting(started)) return AbandonWrite();
        std::int64_t waitMs = kDrainStepMs;
        if (bitsPerSecond_ > 0)
            waitMs = std::clamp<std::int64_t>(std::int64_t{queued} * 10 * 1000 / bitsPerSecond_, 1, kDrainStepMs);
        if (deadline != nullptr) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - SteadyClock::now()).count();
            if (left <= 0) {
                // Held back past the time-out: the unsent rest is dropped.
                tcflush(fd_, TCOFLUSH);
                return kept_.WriteFailed(LinkFault(LinkProblem::WriteTimedOut));
            }
            waitMs = std::min<std::int64_t>(waitMs, left);
        }
        poll(nullptr, 0, static_cast<int>(waitMs));
    }
}

ReadAttempt PosixSerialPort::TryReadByte(char& byte) {
    if (fd_ < 0) return kept_.ReadFailed(LinkFault(LinkProblem::NotOpen));
    if (kept_.TakeByte(byte)) return ReadAttempt::Byte;
    // With VMIN = VTIME = 0 an empty read means "nothing yet" as well as
    // "device gone"; asking poll first tells the two apart.
    short revents = 0;
    if (PollOnce(fd_, POLLIN, 0, revents) < 0)
        return errno == EINTR ? ReadAttempt::NoData : kept_.ReadFailed(FaultOf(errno));
    const bool lost = (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (!(revents & POLLIN) && !lost) return ReadAttempt::NoData;

    // Bytes that arrived before a hang-up are still handed out.
    char received[kReadChunk];
    const ssize_t count = read(fd_, received, sizeof received);
    if (count > 0) return kept_.HandOut({received, static_cast<std::size_t>(count)}, byte);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && !lost) return ReadAttempt::NoData;
    // Ready but empty, EIO, or a hang-up: the device is lost.
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return kept_.ReadFailed(FaultOf(errno));
    return kept_.ReadFailed(LinkFault(LinkProblem::DeviceGone, "hung up"));
}

void PosixSerialPort::WaitForInput(double seconds) {
    if (fd_ < 0 || !(seconds > 0) || kept_.HasBytes()) return;
    // Rounded up: a wait cut short by rounding would only spin.
    const double ms = std::ceil(seconds * 1000.0);
    const int timeoutMs = ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
    short revents = 0;
    PollOnce(fd_, POLLIN, timeoutMs, revents);
}

std::optional<ModemLines> PosixSerialPort::ReadModemLines() {
    int bits = 0;
    if (fd_ < 0 || ioctl(fd_, TIOCMGET, &bits) != 0) return std::nullopt;
    return ModemLines{(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_CAR) != 0};
}

std::unique_ptr<SerialPort> MakePlatformSerialPort() { return std::make_unique<PosixSerialPort>(); }

}  // namespace torva
