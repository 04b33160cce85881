#pragma once

#include <cmath>

#include "serial/Clock.h"

namespace torva::testing {

// A clock that only moves when the code under test sleeps or waits, so
// time-outs elapse at once. It wraps at midnight like the real one.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double secondsSinceMidnight = 12 * 3600.0) : now_(secondsSinceMidnight) {}

    double SecondsSinceMidnight() override { return now_; }
    void SleepMilliseconds(int milliseconds) override {
        sleptMs_ += milliseconds;
        Advance(milliseconds / 1000.0);
    }

    void Advance(double seconds) {
        now_ = std::fmod(now_ + seconds, 86400.0);
        elapsed_ += seconds;
    }
    void Set(double secondsSinceMidnight) { now_ = secondsSinceMidnight; }

    // Time that has passed on this clock since it was made.
    double Elapsed() const { return elapsed_; }
    long SleptMilliseconds() const { return sleptMs_; }

private:
    double now_;
    double elapsed_ = 0;
    long sleptMs_ = 0;
};

}  // namespace torva::testing
