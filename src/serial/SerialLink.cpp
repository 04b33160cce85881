/*
 * Puts pauses, time-outs and fault keeping on top of any SerialPort. Writes go through
 * WriteToPort, and reads poll TryReadByte and sleep in WaitForInput between attempts. Both keep
 * the reason for a failure in lastFault_. Operations on a closed port fail or do nothing, so a
 * caller can run the set-up steps in order and check the last result.
 */
#include "serial/SerialLink.h"

#include <algorithm>

#include "serial/ElapsedTime.h"

namespace torva {

SerialLink::SerialLink(SerialPort& port, Clock& clock) : port_(port), clock_(clock) {}

void SerialLink::Yield() const {
    if (yield_) yield_();
}

bool SerialLink::OpenPort(int portNumber) {
    port_.Close();
    return static_cast<bool>(port_.Open(portNumber));
}

void SerialLink::ClosePort() {
    if (port_.IsOpen()) port_.Close();
}

bool SerialLink::ConfigurePort() {
    if (!port_.IsOpen()) return false;
    // A failed time-out setting closes the port, so the next step fails.
    SetPortTimeouts(0, kDefaultWriteConstantMs);
    // With 0 ms per byte and 1500 ms constant, a write gets 1500 ms whatever its length.
    return port_.IsOpen() && port_.Configure();
}

bool SerialLink::SetPortSpeed(int bitsPerSecond) { return port_.IsOpen() && port_.SetSpeed(bitsPerSecond); }

bool SerialLink::SetPortTimeouts(int msPerByte, int constantMs) {
    if (port_.IsOpen() && port_.SetWriteTimeouts(msPerByte, constantMs)) return true;
    ClosePort();
    return false;
}

void SerialLink::PurgeInput() {
    if (port_.IsOpen()) port_.PurgeInput();
}

bool SerialLink::ClearPortErrors() { return port_.IsOpen() && port_.ClearErrors(); }

bool SerialLink::WriteToPort(const std::string& bytes) {
    if (!port_.IsOpen()) return Failed(LinkFault(LinkProblem::NotOpen));
    // Failed runs only when Write returned false, so a successful write leaves an earlier fault in
    // place.
    return port_.Write(bytes) || Failed(port_.WriteFault());
}

bool SerialLink::WriteText(const std::string& text) {
    Yield();
    clock_.SleepMilliseconds(kWritePauseMs);
    return WriteToPort(text);
}

bool SerialLink::WriteBytewise(const std::string& text) {
    Yield();
    clock_.SleepMilliseconds(kWritePauseMs);
    // Drops input left from before, so what is read next is not an old reply.
    PurgeInput();
    for (char c : text) {
        // Each byte is a write of its own and gets the full time-out, where WriteText has one for
        // the whole text.
        if (!WriteToPort(std::string(1, c))) return false;
    }
    return true;
}

bool SerialLink::ReadByte(char& buffer, int timeoutSeconds) {
    if (!port_.IsOpen()) return Failed(LinkFault(LinkProblem::NotOpen));
    // Cleared first, so a plain time-out leaves no fault behind.
    lastFault_ = LinkFault();
    const ElapsedTime since(clock_);
    for (;;) {
        char byte = 0;
        switch (port_.TryReadByte(byte)) {
            case ReadAttempt::Failed: return Failed(port_.LastFault());
            case ReadAttempt::Byte: buffer = byte; return true;
            case ReadAttempt::NoData: break;
        }
        // A time-out of 0 is one attempt, even when the rounded start lies
        // ahead of the clock and the elapsed time is still negative.
        if (timeoutSeconds <= 0) return false;
        const double elapsed = since.Seconds();
        if (elapsed >= timeoutSeconds) return false;
        if (wait_) {
            wait_();
            // The slice never overruns the time-out: with 2 s allowed and 1.95 s elapsed, it waits
            // 0.05 s, not 0.1 s.
            port_.WaitForInput(std::min(timeoutSeconds - elapsed, kWaitSliceSeconds));
        } else {
            port_.WaitForInput(timeoutSeconds - elapsed);
        }
    }
}

}  // namespace torva
