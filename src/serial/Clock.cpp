/*
 * Reads the steady clock as fractional seconds and pauses the calling thread for at least the
 * given milliseconds.
 */
#include "serial/Clock.h"

#include <chrono>
#include <thread>

namespace torva {

double SystemClock::MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace torva
