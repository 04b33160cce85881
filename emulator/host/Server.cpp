/*
 * Runs a single-threaded poll loop that carries bytes between a pseudo-terminal and the adapter
 * model. Input goes from ReadInput to the model, and its answers pass through Send into pending_,
 * directly or by way of delayed_, until Flush writes them out. Tick passes host time to the model
 * and releases delayed answers that have fallen due. Both ReadInput and Flush loop until the
 * master would block, so that descriptor has to be non-blocking or the loop could stall and miss
 * the stop signal.
 */
#include "host/Server.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

namespace torva::emulator {

namespace {

// A speed_t is a platform code that need not equal the rate, hence a lookup and not a cast. The
// rates above 38400 are not in every termios.h, so each is compiled in only where its constant
// exists.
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

}  // namespace

// The model, log and options are kept by reference and must outlive the server; the descriptors
// stay the caller's to close.
Server::Server(int master, int slave, int stop, AdapterModel& model, WireLog& log, const HostOptions& options)
    : master_(master), slave_(slave), stop_(stop), model_(model), log_(log), options_(options) {}

void Server::Run() {
    last_ = Clock::now();
    for (;;) {
        // POLLOUT is requested only when there is something to send, since an idle line is nearly
        // always writable and poll would return at once in a busy loop.
        const bool wantWrite = !pending_.empty() || model_.Streaming();
        const bool reading = !Holding() && !Backlogged();
        pollfd fds[2] = {{master_, static_cast<short>((reading ? POLLIN : 0) | (wantWrite ? POLLOUT : 0)), 0},
                         {stop_, POLLIN, 0}};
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

void Server::Tick() {
    const auto now = Clock::now();
    // While the adapter itself holds the line, its data has not stopped:
    // its own time stands still.
    if (!Holding()) Send(model_.Elapse(std::chrono::duration<double>(now - last_).count()));
    last_ = now;
    // Entries share one delay and so lie in order of due time; the first that is not yet due ends
    // the loop.
    while (!delayed_.empty() && delayed_.front().due <= now) {
        pending_ += delayed_.front().bytes;
        delayed_.pop_front();
    }
    SaveFinishedImage();
}

void Server::Send(std::string bytes) {
    if (bytes.empty()) return;
    if (options_.answerDelayMs <= 0) {
        pending_ += bytes;
        return;
    }
    delayed_.push_back({Clock::now() + std::chrono::milliseconds(options_.answerDelayMs), std::move(bytes)});
}

int Server::PollTimeoutMs() const {
    double seconds = model_.SecondsUntilDue();
    if (Holding()) {
        const double held = std::chrono::duration<double>(holdUntil_ - Clock::now()).count();
        seconds = seconds < 0 ? held : std::min(seconds, held);
    }
    if (!delayed_.empty()) {
        // An overdue answer would give a negative number, which below means no deadline, so it
        // becomes 0 and poll returns at once.
        const double due = std::max(0.0, std::chrono::duration<double>(delayed_.front().due - Clock::now()).count());
        seconds = seconds < 0 ? due : std::min(seconds, due);
    }
    if (seconds < 0) return -1;
    // Rounding up keeps poll from waking early: 0.0123 s becomes 13 ms, where 12 would wake too
    // soon and then spin on a timeout of 0.
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), double(INT_MAX)));
}

bool Server::Holding() const { return holdStarted_ && Clock::now() < holdUntil_; }

// Tested between additions, so pending_ can pass the limit by the size of the last one.
bool Server::Backlogged() const { return pending_.size() >= kMaxUnread; }

// Called after each batch, so the image may already exceed holdAfter when the hold begins.
// holdStarted_ is never cleared, which allows one hold per server.
void Server::StartHoldWhenDue() {
    if (holdStarted_ || options_.holdMs <= 0 || options_.holdAfter == 0 || !model_.Downloading() ||
        model_.DownloadedImage().size() < options_.holdAfter)
        return;
    holdStarted_ = true;
    holdUntil_ = Clock::now() + std::chrono::milliseconds(options_.holdMs);
}

void Server::SaveFinishedImage() {
    if (model_.TransfersEnded() == savedTransfers_) return;
    // Recorded before the file is written, so a failed save is reported once and not retried on
    // every tick.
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

// Returns false only when the line is gone; true sends Run back to its loop, even with input left
// unread.
bool Server::ReadInput() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            const std::string_view bytes(buffer, static_cast<std::size_t>(n));
            log_.Write('>', bytes);
            Tick();
            // The speed is read again for each batch, because the utility may change it between
            // writes.
            Send(model_.Receive(bytes, LineSpeed(slave_)));
            SaveFinishedImage();
            if (model_.HungUp()) return true;
            StartHoldWhenDue();
            if (Holding()) return true;
            // Flushing inside the loop lets answers leave during continuous input and shrinks
            // pending_ before the backlog test.
            Flush();
            if (Backlogged()) return true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        return false;  // EIO or end: the line is gone
    }
}

void Server::Flush() {
    for (;;) {
        if (pending_.empty()) {
            if (!model_.Streaming()) return;
            // The next chunk is fetched only once the previous one is fully written, so an endless
            // answer never piles up in memory.
            pending_ = model_.NextStreamChunk();
        }
        const ssize_t n = write(master_, pending_.data(), pending_.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // EAGAIN: wait for POLLOUT
        }
        log_.Write('<', std::string_view(pending_).substr(0, static_cast<std::size_t>(n)));
        // A write may take only part: if 60 of 100 bytes go out, those 60 are logged and the other
        // 40 stay first in line.
        pending_.erase(0, static_cast<std::size_t>(n));
    }
}

}  // namespace torva::emulator
