// torva-emulator as a process: how it treats the line itself.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/EmulatorProcess.h"

namespace torva::testing {
namespace {

// The far end of the emulator's pseudo-terminal, raw and non-blocking.
class RawClient {
public:
    explicit RawClient(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        termios t{};
        if (fd_ >= 0 && tcgetattr(fd_, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~RawClient() {
        if (fd_ >= 0) close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    int Fd() const { return fd_; }
    bool WaitFor(short events, int ms) const {
        pollfd p{fd_, events, 0};
        return poll(&p, 1, ms) > 0 && (p.revents & events) != 0;
    }

private:
    int fd_;
};

// A client that sends command after command and never reads: the emulator
// stops reading once enough answers wait, so the client's writes stall
// instead of the emulator's memory growing; once the client reads, every
// answer comes, none lost, and the emulator reads on.
TEST(EmulatorHost, AClientThatDoesNotReadIsHeldBackAndLosesNothing) {
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Started()) << emulator.Problem();
    RawClient client(emulator.LinkPath());
    ASSERT_GE(client.Fd(), 0);

    const std::string line = "AT\r";
    const std::string answer = "AT\r\r\nOK\r\n";
    std::string burst;
    for (int i = 0; i < 1024; ++i) burst += line;

    // An emulator that reads without bound takes all of this in time.
    constexpr std::size_t kUnbounded = 4u << 20;
    std::size_t queued = 0;  // bytes handed to the line or still to hand
    std::string unsent;
    bool stalled = false;
    while (!stalled) {
        if (unsent.empty()) {
            if (queued >= kUnbounded) break;
            unsent = burst;
            queued += burst.size();
        }
        const ssize_t n = write(client.Fd(), unsent.data(), unsent.size());
        ASSERT_TRUE(n >= 0 || errno == EAGAIN) << std::strerror(errno);
        if (n > 0) unsent.erase(0, static_cast<std::size_t>(n));
        if (!unsent.empty()) stalled = !client.WaitFor(POLLOUT, 500);
    }
    ASSERT_TRUE(stalled) << "the emulator took " << queued << " bytes from a client that never reads";

    // Reading resumes the emulator: the rest of the input goes out and every
    // line is answered.
    std::string received;
    const std::size_t lines = queued / line.size();
    while (received.size() < lines * answer.size()) {
        const short events = static_cast<short>(POLLIN | (unsent.empty() ? 0 : POLLOUT));
        pollfd p{client.Fd(), events, 0};
        ASSERT_GT(poll(&p, 1, 5000), 0) << "stuck at " << received.size() << " of " << lines * answer.size();
        if (p.revents & POLLOUT) {
            const ssize_t m = write(client.Fd(), unsent.data(), unsent.size());
            if (m > 0) unsent.erase(0, static_cast<std::size_t>(m));
        }
        char buffer[65536];
        const ssize_t n = read(client.Fd(), buffer, sizeof buffer);
        if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(received.size(), lines * answer.size());
    for (std::size_t at = 0; at < received.size(); at += answer.size()) {
        ASSERT_EQ(received.compare(at, answer.size(), answer), 0) << "answer " << at / answer.size();
    }
}

}  // namespace
}  // namespace torva::testing
