/*
 * Compares the time since construction with the limit; reaching it exactly counts.
 */
#include "exchange/AnswerTimeLimit.h"

namespace torva {

AnswerTimeLimit::AnswerTimeLimit(Clock& clock) : elapsed_(clock) {}

bool AnswerTimeLimit::Reached() const { return elapsed_.Seconds() >= kAnswerTimeLimitSeconds; }

}  // namespace torva
