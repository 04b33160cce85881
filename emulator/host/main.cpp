// torva-emulator: the adapter model served on a pseudo-terminal, reached by
// the utility through a COM<n> symbolic link.

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/WireLog.h"
#include "model/AdapterModel.h"

namespace {

using torva::emulator::AdapterModel;
using torva::emulator::HostOptions;
using torva::emulator::WireLog;

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

bool InstallSignals() {
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return true;
}

int SpeedToBps(speed_t speed) {
    struct Entry {
        speed_t constant;
        int bps;
    };
    static const Entry table[] = {
        {B50, 50},         {B75, 75},     {B110, 110},   {B134, 134},     {B150, 150},
        {B200, 200},       {B300, 300},   {B600, 600},   {B1200, 1200},   {B1800, 1800},
        {B2400, 2400},     {B4800, 4800}, {B9600, 9600}, {B19200, 19200}, {B38400, 38400},
#ifdef B57600
        {B57600, 57600},
#endif
#ifdef B115200
        {B115200, 115200},
#endif
#ifdef B230400
        {B230400, 230400},
#endif
#ifdef B460800
        {B460800, 460800},
#endif
#ifdef B921600
        {B921600, 921600},
#endif
    };
    for (const Entry& e : table) {
        if (e.constant == speed) return e.bps;
    }
    return 0;  // unknown: the model takes it as right
}

// The speed the utility last set on its side of the line.
int LineSpeed(int slave) {
    termios t{};
    if (tcgetattr(slave, &t) != 0) return 0;
    return SpeedToBps(cfgetospeed(&t));
}

struct Terminal {
    int master = -1;
    int slave = -1;
    std::string slavePath;
};

bool OpenTerminal(Terminal& t, std::string& error) {
    t.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    fcntl(t.master, F_SETFD, FD_CLOEXEC);
    fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
    const char* name = ptsname(t.master);
    if (name == nullptr) {
        error = std::string("ptsname: ") + std::strerror(errno);
        return false;
    }
    t.slavePath = name;
    // Held open for the whole run: the master never sees EIO when the
    // utility closes and reopens the port, the line settings survive between
    // its sessions, and the speed it sets can be read here.
    t.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (t.slave < 0) {
        error = "cannot open " + t.slavePath + ": " + std::strerror(errno);
        return false;
    }
    // Raw from the start, so the line discipline neither echoes nor turns CR
    // into LF before the utility configures the port itself.
    termios raw{};
    if (tcgetattr(t.slave, &raw) == 0) {
        cfmakeraw(&raw);
        raw.c_cflag |= CLOCAL | CREAD;
        cfsetspeed(&raw, B9600);
        tcsetattr(t.slave, TCSANOW, &raw);
    }
    return true;
}

bool MakeLink(const HostOptions& options, const std::string& target, std::string& linkPath, std::string& error) {
    char resolved[PATH_MAX];
    if (realpath(options.dir.c_str(), resolved) == nullptr) {
        error = "directory " + options.dir + ": " + std::strerror(errno);
        return false;
    }
    linkPath = std::string(resolved) + "/COM" + std::to_string(options.com);
    struct stat st {};
    if (lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = linkPath + " exists and is not a symbolic link";
            return false;
        }
        unlink(linkPath.c_str());  // a stale link from an earlier run
    }
    if (symlink(target.c_str(), linkPath.c_str()) != 0) {
        error = "cannot create " + linkPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void RemoveLink(const std::string& linkPath, const std::string& target) {
    // Only our own link: another emulator may have replaced it meanwhile.
    char buffer[PATH_MAX];
    const ssize_t n = readlink(linkPath.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return;
    buffer[n] = '\0';
    if (target == buffer) unlink(linkPath.c_str());
}

class Server {
public:
    Server(Terminal& terminal, AdapterModel& model, WireLog& log, const HostOptions& options)
        : t_(terminal), model_(model), log_(log), options_(options) {}

    // Serves until a signal or a hang-up.
    void Run() {
        last_ = Clock::now();
        for (;;) {
            const bool wantWrite = !pending_.empty() || model_.Streaming();
            const bool reading = !Holding() && !Backlogged();
            pollfd fds[2] = {{t_.master, static_cast<short>((reading ? POLLIN : 0) | (wantWrite ? POLLOUT : 0)), 0},
                             {g_signalPipe[0], POLLIN, 0}};
            if (poll(fds, 2, PollTimeoutMs()) < 0) {
                if (errno == EINTR) continue;
                std::perror("poll");
                return;
            }
            if (fds[1].revents != 0) return;
            Tick();
            if (reading && (fds[0].revents & POLLIN) != 0 && !ReadInput()) return;
            // Cannot happen while the slave is held open; never spin on it.
            if ((fds[0].revents & (POLLERR | POLLNVAL | POLLHUP)) != 0 && (fds[0].revents & POLLIN) == 0) return;
            if (model_.HungUp()) {
                Flush();
                return;
            }
            Flush();
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    // The model's time follows the host's: a transfer whose data has
    // stopped ends, and a finished image is saved.
    void Tick() {
        const auto now = Clock::now();
        // While the adapter itself holds the line, its data has not stopped:
        // its own time stands still.
        if (!Holding()) Send(model_.Elapse(std::chrono::duration<double>(now - last_).count()));
        last_ = now;
        while (!delayed_.empty() && delayed_.front().due <= now) {
            pending_ += delayed_.front().bytes;
            delayed_.pop_front();
        }
        SaveFinishedImage();
    }

    // What the adapter sends, at once or, for a slow adapter, later; one
    // delay for everything keeps the bytes in their order.
    void Send(std::string bytes) {
        if (bytes.empty()) return;
        if (options_.answerDelayMs <= 0) {
            pending_ += bytes;
            return;
        }
        delayed_.push_back({Clock::now() + std::chrono::milliseconds(options_.answerDelayMs), std::move(bytes)});
    }

    // Until the model or a held line has something to do.
    int PollTimeoutMs() const {
        double seconds = model_.SecondsUntilDue();
        if (Holding()) {
            const double held = std::chrono::duration<double>(holdUntil_ - Clock::now()).count();
            seconds = seconds < 0 ? held : std::min(seconds, held);
        }
        if (!delayed_.empty()) {
            const double due =
                std::max(0.0, std::chrono::duration<double>(delayed_.front().due - Clock::now()).count());
            seconds = seconds < 0 ? due : std::min(seconds, due);
        }
        if (seconds < 0) return -1;
        return static_cast<int>(std::min(std::ceil(seconds * 1000.0), double(INT_MAX)));
    }

    bool Holding() const { return holdStarted_ && Clock::now() < holdUntil_; }

    // A client that sends without reading is held back by the line, not by
    // our memory: no more is read while this much of the answers waits.
    static constexpr std::size_t kMaxUnread = 64 * 1024;
    bool Backlogged() const { return pending_.size() >= kMaxUnread; }

    void StartHoldWhenDue() {
        if (holdStarted_ || options_.holdMs <= 0 || options_.holdAfter == 0 || !model_.Downloading() ||
            model_.DownloadedImage().size() < options_.holdAfter)
            return;
        holdStarted_ = true;
        holdUntil_ = Clock::now() + std::chrono::milliseconds(options_.holdMs);
    }

    void SaveFinishedImage() {
        if (model_.TransfersEnded() == savedTransfers_) return;
        savedTransfers_ = model_.TransfersEnded();
        if (options_.imageFile.empty()) return;
        const std::string& image = model_.DownloadedImage();
        std::FILE* file = std::fopen(options_.imageFile.c_str(), "wb");
        std::FILE* times = std::fopen((options_.imageFile + ".times").c_str(), "w");
        if (file == nullptr || times == nullptr || std::fwrite(image.data(), 1, image.size(), file) != image.size()) {
            std::fprintf(stderr, "torva-emulator: cannot save the image to %s\n", options_.imageFile.c_str());
        }
        if (times != nullptr) {
            for (const auto& chunk : model_.DownloadedChunks())
                std::fprintf(times, "%.6f %zu %zu\n", chunk.at, chunk.offset, chunk.length);
        }
        if (file != nullptr) std::fclose(file);
        if (times != nullptr) std::fclose(times);
    }

    bool ReadInput() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(t_.master, buffer, sizeof buffer);
            if (n > 0) {
                const std::string_view bytes(buffer, static_cast<std::size_t>(n));
                log_.Write('>', bytes);
                Tick();
                Send(model_.Receive(bytes, LineSpeed(t_.slave)));
                SaveFinishedImage();
                if (model_.HungUp()) return true;
                StartHoldWhenDue();
                if (Holding()) return true;
                Flush();
                if (Backlogged()) return true;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            return false;  // EIO or end: the line is gone
        }
    }

    // Writes what is pending and, for a never-ending answer, keeps adding
    // chunks until the line is full; poll's POLLOUT wakes us when the
    // utility has read some of it.
    void Flush() {
        for (;;) {
            if (pending_.empty()) {
                if (!model_.Streaming()) return;
                pending_ = model_.NextStreamChunk();
            }
            const ssize_t n = write(t_.master, pending_.data(), pending_.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return;  // EAGAIN: wait for POLLOUT
            }
            log_.Write('<', std::string_view(pending_).substr(0, static_cast<std::size_t>(n)));
            pending_.erase(0, static_cast<std::size_t>(n));
        }
    }

    Terminal& t_;
    AdapterModel& model_;
    WireLog& log_;
    const HostOptions& options_;
    std::string pending_;
    struct Delayed {
        Clock::time_point due;
        std::string bytes;
    };
    std::deque<Delayed> delayed_;  // sent late by --answer-delay, oldest first
    Clock::time_point last_;
    bool holdStarted_ = false;
    Clock::time_point holdUntil_;
    int savedTransfers_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!torva::emulator::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "torva-emulator: " << error << "\n(see torva-emulator --help)\n";
        return 2;
    }
    if (options.help) {
        torva::emulator::PrintUsage(std::cout);
        return 0;
    }
    if (!InstallSignals()) {
        std::perror("torva-emulator: pipe");
        return 1;
    }
    WireLog log;
    if (!options.logFile.empty() && !log.Open(options.logFile)) {
        std::cerr << "torva-emulator: cannot write " << options.logFile << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    Terminal terminal;
    std::string linkPath;
    if (!OpenTerminal(terminal, error) || !MakeLink(options, terminal.slavePath, linkPath, error)) {
        std::cerr << "torva-emulator: " << error << "\n";
        return 1;
    }
    std::printf("%s\n", linkPath.c_str());
    std::fflush(stdout);

    // Nothing here reads the command log; the wire log (--log) is the record.
    options.adapter.keepCommandLog = false;
    AdapterModel model(options.adapter);
    Server(terminal, model, log, options).Run();

    // Closing the master is the hang-up the utility sees on its side.
    close(terminal.master);
    RemoveLink(linkPath, terminal.slavePath);
    close(terminal.slave);
    return 0;
}
