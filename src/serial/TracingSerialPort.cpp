/*
 * Wraps another port and turns its traffic into text lines for a sink. Write and TryReadByte feed
 * Append, which gathers bytes while the direction stays the same. A change of direction, a note, a
 * purge or destruction ends the gathered line through Flush and Emit. Note flushes first, so lines
 * reach the sink in the order things happened.
 */
#include "serial/TracingSerialPort.h"

#include <cstdio>

#include "common/EscapedBytes.h"

namespace torva {

TracingSerialPort::TracingSerialPort(SerialPort& inner, LineSink sink, MillisecondClock clock)
    : inner_(inner), sink_(std::move(sink)), clock_(std::move(clock)), start_(std::chrono::steady_clock::now()) {}

TracingSerialPort::~TracingSerialPort() { Flush(); }

double TracingSerialPort::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void TracingSerialPort::Emit(double at, char direction, std::string_view text) {
    if (!sink_) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f %c ", at, direction);
    sink_(std::string(stamp).append(text));
}

void TracingSerialPort::Flush() {
    // The direction, not the text, marks a line as pending, so an empty write still gives a line
    // with nothing after its stamp.
    if (pendingDirection_ == 0) return;
    Emit(pendingSince_, pendingDirection_, EscapeBytes(pending_));
    pendingDirection_ = 0;
    pending_.clear();
}

void TracingSerialPort::Append(char direction, std::string_view bytes) {
    if (pendingDirection_ != direction) {
        Flush();
        pendingDirection_ = direction;
        pendingSince_ = Now();
    }
    pending_.append(bytes);
}

void TracingSerialPort::Note(std::string_view text) {
    Flush();
    Emit(Now(), '*', text);
}

PortOpening TracingSerialPort::Open(int portNumber) {
    PortOpening opened = inner_.Open(portNumber);
    Note("open COM" + std::to_string(portNumber) + (opened ? "" : " failed"));
    return opened;
}

void TracingSerialPort::Close() {
    // Asked before the close, which changes the answer; closing a port that is not open leaves no
    // note.
    const bool wasOpen = inner_.IsOpen();
    inner_.Close();
    if (wasOpen) Note("close");
}

bool TracingSerialPort::SetSpeed(int bitsPerSecond) {
    const bool set = inner_.SetSpeed(bitsPerSecond);
    Note("speed " + std::to_string(bitsPerSecond) + (set ? "" : " failed"));
    return set;
}

void TracingSerialPort::PurgeInput() {
    // A purge starts a new exchange: the answer gathered so far is complete.
    Flush();
    inner_.PurgeInput();
}

bool TracingSerialPort::Write(const std::string& bytes) {
    // Counted as sent before the result is known: a write that times out may
    // still have put some of its bytes on the line.
    Append('>', bytes);
    const bool written = inner_.Write(bytes);
    // The modem lines are read before Note flushes; the sink then gets the bytes first and the
    // failure after them.
    if (!written) Note("write failed: " + WriteFault().Describe());
    return written;
}

// NoData leaves the trace alone, so polling does not split an answer: 'O', nothing, 'K' still
// becomes one line, "OK".
ReadAttempt TracingSerialPort::TryReadByte(char& byte) {
    const ReadAttempt attempt = inner_.TryReadByte(byte);
    if (attempt == ReadAttempt::Byte) {
        Append('<', std::string_view(&byte, 1));
    } else if (attempt == ReadAttempt::Failed) {
        Note("read failed: " + inner_.LastFault().Describe());
    }
    return attempt;
}

}  // namespace torva
