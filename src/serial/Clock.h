#pragma once

namespace torva {

// A clock that only moves forward, in seconds with fractions from an
// arbitrary origin, and a pause. Every wait is measured on it: a change of
// the wall clock (set by hand, corrected by a time service, a wake-up from
// sleep, summer time) neither ends a wait early nor stretches it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double MonotonicSeconds() = 0;
    virtual void SleepMilliseconds(int milliseconds) = 0;
};

// The system's monotonic clock.
class SystemClock final : public Clock {
public:
    double MonotonicSeconds() override;
    void SleepMilliseconds(int milliseconds) override;
};

}  // namespace torva
