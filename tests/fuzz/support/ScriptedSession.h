#pragma once

#include <string_view>

#include "exchange/Handshake.h"
#include "session/Session.h"
#include "support/ScriptedAnswerPort.h"
#include "support/VirtualClock.h"

namespace torva::fuzzing {

// A session whose adapter answers with the fuzz input, split into answers.
// Every start-up begins with the handshake, which learns the echo and the
// result-code form the later answers are judged by: the first answer is
// its own.
struct ScriptedSession {
    explicit ScriptedSession(std::string_view input) : port(SplitAnswers(input), clock) {}

    bool Handshake() { return torva::Handshake(session.Serial(), session.State()); }

    testing::VirtualClock clock;
    ScriptedAnswerPort port;
    Session session{port, clock};
};

}  // namespace torva::fuzzing
