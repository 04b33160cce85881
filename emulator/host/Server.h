#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

#include "host/HostOptions.h"
#include "host/WireLog.h"
#include "model/AdapterModel.h"

namespace torva::emulator {

// The adapter model served on a pseudo-terminal: what the utility writes
// goes to the model, what the model answers goes back, on the host's time.
class Server {
public:
    // `master` is the emulator's side of the pseudo-terminal, `slave` the
    // utility's side, held open by the caller; the speed the utility sets is
    // read there. Serving ends once `stop` can be read (the signal pipe).
    Server(int master, int slave, int stop, AdapterModel& model, WireLog& log, const HostOptions& options);

    // Serves until a signal or a hang-up.
    void Run();

private:
    using Clock = std::chrono::steady_clock;

    // The model's time follows the host's: a transfer whose data has
    // stopped ends, and a finished image is saved.
    void Tick();

    // What the adapter sends, at once or, for a slow adapter, later; one
    // delay for everything keeps the bytes in their order.
    void Send(std::string bytes);

    // Until the model or a held line has something to do.
    int PollTimeoutMs() const;

    bool Holding() const;

    // A client that sends without reading is held back by the line, not by
    // our memory: no more is read while this much of the answers waits.
    static constexpr std::size_t kMaxUnread = 64 * 1024;
    bool Backlogged() const;

    void StartHoldWhenDue();
    void SaveFinishedImage();
    bool ReadInput();

    // Writes what is pending and, for a never-ending answer, keeps adding
    // chunks until the line is full; poll's POLLOUT wakes us when the
    // utility has read some of it.
    void Flush();

    int master_;
    int slave_;
    int stop_;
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

}  // namespace torva::emulator
