#pragma once

#include <chrono>
#include <thread>

#include "serial/Clock.h"

namespace torva::testing {

// A clock that runs `factor` times faster than real time, sleeps included,
// so the program's own time-outs (10 s for an answer byte, 15 s of settling
// before a download) cost a fraction of that against a real emulator
// process, whose own timing stays real. Reads must wait in short slices
// (SerialLink::SetWaitHook) to notice a hurried time-out in time.
class HurriedClock final : public Clock {
public:
    explicit HurriedClock(double factor) : factor_(factor) {}

    double MonotonicSeconds() override {
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start_;
        return real.count() * factor_;
    }
    void SleepMilliseconds(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds / factor_));
    }

private:
    double factor_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace torva::testing
