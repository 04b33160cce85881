#pragma once

namespace torva {

// The local clock as seconds since midnight, with fractions, and a pause.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double SecondsSinceMidnight() = 0;
    virtual void SleepMilliseconds(int milliseconds) = 0;
};

// The real local clock.
class SystemClock final : public Clock {
public:
    double SecondsSinceMidnight() override;
    void SleepMilliseconds(int milliseconds) override;
};

}  // namespace torva
