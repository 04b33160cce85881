#pragma once

#include <optional>
#include <string>
#include <vector>

#include "serial/SerialPort.h"

namespace torva::cli {

// What happened at one speed a probe tried.
struct SpeedTrial {
    int speed = 0;
    bool taken = true;  // false: the port could not take this speed
    std::string heard;  // the first kKeptBytes received at that speed
    bool sentSome = false;                // a write at this speed went out whole
    std::optional<LinkFault> writeFault;  // the first write that failed there, with the modem lines
    std::optional<ModemLines> lines;      // as the probe left the speed; nothing where unreadable
};

// A decorator of the port that keeps what happened at each speed set on it:
// refused, written or not, and what came back, so that a probe that finds
// no adapter can say why, speed by speed.
class SpeedAnswers final : public SerialPort {
public:
    explicit SpeedAnswers(SerialPort& inner) : inner_(inner) {}

    static constexpr std::size_t kKeptBytes = 4096;
    const std::vector<SpeedTrial>& Trials() const { return trials_; }
    // Starts a new probe: what earlier speeds brought is forgotten.
    void Forget() { trials_.clear(); }

    PortOpening Open(int portNumber) override { return inner_.Open(portNumber); }
    // The lines are read for the last speed before the port closes.
    void Close() override;
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Configure() override { return inner_.Configure(); }
    bool SetSpeed(int bitsPerSecond) override;
    bool SetWriteTimeouts(int msPerByte, int constantMs) override {
        return inner_.SetWriteTimeouts(msPerByte, constantMs);
    }
    void PurgeInput() override { inner_.PurgeInput(); }
    bool ClearErrors() override { return inner_.ClearErrors(); }
    bool Write(const std::string& bytes) override;
    ReadAttempt TryReadByte(char& byte) override;
    void WaitForInput(double seconds) override { inner_.WaitForInput(seconds); }
    LinkFault LastFault() const override { return inner_.LastFault(); }
    std::optional<ModemLines> ReadModemLines() override { return inner_.ReadModemLines(); }

private:
    // The speed being tried, if the port took it.
    SpeedTrial* Current();
    void LeaveSpeed();

    SerialPort& inner_;
    std::vector<SpeedTrial> trials_;
};

// What came back at one speed, for the user: nothing, bytes that make no
// answer (the line runs at another speed, or another device is on it), or
// an answer the handshake could not use, quoted.
std::string DescribeHeard(const std::string& bytes);

// One speed's line: "the port cannot take this speed", "nothing could be
// sent: the write timed out; CTS is off: ...", or what came back, with the
// modem lines where they could be read.
std::string DescribeTrial(const SpeedTrial& trial);
// The same as one word, for JSON: "speed-refused", "not-sent",
// "write-failed", "no-answer", "no-sense" or "unusable-answer".
std::string TrialResult(const SpeedTrial& trial);

// "no adapter answered on COM2 at 115200, 57600 or 9600 bit/s", naming only
// the speeds the port took, then one line per speed tried.
std::string NoAdapterMessage(const std::string& portName, const std::vector<SpeedTrial>& trials);

}  // namespace torva::cli
