#include "exchange/AnswerTimeLimit.h"

#include "common/MidnightClock.h"
#include "common/Rounding.h"

namespace torva {

AnswerTimeLimit::AnswerTimeLimit(Clock& clock)
    : clock_(clock), start_(RoundHalfEven(clock.SecondsSinceMidnight())) {}

bool AnswerTimeLimit::Reached() const {
    return SecondsSinceStart(start_, clock_.SecondsSinceMidnight()) >= kAnswerTimeLimitSeconds;
}

}  // namespace torva
