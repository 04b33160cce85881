#pragma once

#include "serial/Clock.h"

namespace torva {

// Time since a start on the monotonic clock. The start is the clock rounded
// to whole seconds (a half to the even neighbour); the two readings are the
// two ways the program measures against it, so no caller rounds on its own.
class ElapsedTime {
public:
    // Starts now.
    explicit ElapsedTime(Clock& clock);
    // Goes on from a start taken earlier, as StartSecond() gave it.
    ElapsedTime(Clock& clock, long startSecond);

    long StartSecond() const { return start_; }
    // The clock as it reads now, unrounded: what a read's time-out and the
    // overall answer limit are measured in. Just after the start it can be
    // below 0, when the start was rounded up.
    double Seconds() const;
    // The clock rounded to whole seconds as well: the wait timer's count.
    long WholeSeconds() const;

private:
    Clock& clock_;
    long start_;
};

}  // namespace torva
