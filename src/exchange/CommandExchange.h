#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "exchange/LinkState.h"
#include "serial/SerialLink.h"

namespace torva {

// How the last command transaction ended, for a caller that must tell a
// refusal from an answer that leaves it open whether the adapter acted.
enum class CommandOutcome {
    Accepted,  // the answer the command expects
    Refused,   // the adapter's error code: it did not carry the command out
    Unknown,   // no answer, a broken one, or more than was expected
};

// Why the last transaction failed.
enum class ExchangeFailure {
    None,
    NotSent,         // the command line could not be written (LastLinkFault says why)
    NoAnswer,        // no byte within kByteTimeoutSeconds
    ReadFailed,      // the port failed while the answer was awaited (LastLinkFault says why)
    Refused,         // the adapter answered with its failure code
    Unfinished,      // no final result code within the answer's size or time limit
    UnexpectedForm,  // finished, but too short for a query or not a bare acknowledgement
};

// One command transaction at a time: a command line out, the answer in up to
// its final result code, judged by the echo and result-code form the
// handshake found.
class CommandExchange {
public:
    static constexpr int kByteTimeoutSeconds = 10;
    // An answer that keeps coming without a final result code is cut off at
    // this size, or at kAnswerTimeLimitSeconds, whichever comes first.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

    CommandExchange(SerialLink& serial, LinkState& state) : serial_(serial), state_(state) {}

    // Appends every byte received to answer; true on a success code. False
    // after 10 s without a byte, or when the whole answer has taken
    // kAnswerTimeLimitSeconds without a final code.
    bool ReadResponse(std::string& answer);
    // True only for a bare acknowledgement of exactly the expected length.
    bool SendCommand(const std::string& command);
    // On true, output holds the answer without echo and result code; on
    // false it is left as it was.
    bool QueryCommand(const std::string& command, std::string& output);
    // The outcome of the last SendCommand or QueryCommand.
    CommandOutcome LastOutcome() const;

    // Why the last of the calls above returned false; None after a success.
    ExchangeFailure LastFailure() const { return lastFailure_; }
    // The port's reason, with NotSent and ReadFailed; nothing otherwise.
    const LinkFault& LastLinkFault() const { return lastLinkFault_; }

private:
    bool Failed(ExchangeFailure why, LinkFault fault = {}) {
        lastFailure_ = why;
        lastLinkFault_ = std::move(fault);
        return false;
    }
    bool Transact(const std::string& commandLine, std::string& answer);

    SerialLink& serial_;
    LinkState& state_;
    ExchangeFailure lastFailure_ = ExchangeFailure::None;
    LinkFault lastLinkFault_;
};

}  // namespace torva
