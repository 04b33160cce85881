#pragma once

#include "serial/Clock.h"

namespace torva::testing {

// A monotonic clock that only moves when the code under test sleeps or
// waits, so time-outs elapse at once. It starts at an arbitrary reading.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double start = 12 * 3600.0) : now_(start) {}

    double MonotonicSeconds() override { return now_; }
    void SleepMilliseconds(int milliseconds) override {
        sleptMs_ += milliseconds;
        Advance(milliseconds / 1000.0);
    }

    void Advance(double seconds) {
        now_ += seconds;
        elapsed_ += seconds;
    }
    // Puts the reading where a test wants its wait to start (the fraction of
    // a second decides how the start rounds).
    void Set(double reading) { now_ = reading; }

    // Time that has passed on this clock since it was made.
    double Elapsed() const { return elapsed_; }
    long SleptMilliseconds() const { return sleptMs_; }

private:
    double now_;
    double elapsed_ = 0;
    long sleptMs_ = 0;
};

}  // namespace torva::testing
