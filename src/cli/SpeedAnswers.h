#pragma once

#include <string>
#include <vector>

#include "serial/SerialPort.h"

namespace torva::cli {

// A decorator of the port that keeps what came back at each speed set on
// it, so that a probe that finds no adapter can say why, speed by speed.
class SpeedAnswers final : public SerialPort {
public:
    explicit SpeedAnswers(SerialPort& inner) : inner_(inner) {}

    struct Heard {
        int speed;
        std::string bytes;  // the first kKeptBytes received at that speed
    };
    static constexpr std::size_t kKeptBytes = 4096;
    const std::vector<Heard>& BySpeed() const { return heard_; }
    // Starts a new probe: what earlier speeds brought is forgotten.
    void Forget() { heard_.clear(); }

    PortOpening Open(int portNumber) override { return inner_.Open(portNumber); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Configure() override { return inner_.Configure(); }
    bool SetSpeed(int bitsPerSecond) override;
    bool SetWriteTimeouts(int msPerByte, int constantMs) override {
        return inner_.SetWriteTimeouts(msPerByte, constantMs);
    }
    void PurgeInput() override { inner_.PurgeInput(); }
    bool ClearErrors() override { return inner_.ClearErrors(); }
    bool Write(const std::string& bytes) override { return inner_.Write(bytes); }
    ReadAttempt TryReadByte(char& byte) override;
    void WaitForInput(double seconds) override { inner_.WaitForInput(seconds); }
    LinkFault LastFault() const override { return inner_.LastFault(); }
    std::optional<ModemLines> ReadModemLines() override { return inner_.ReadModemLines(); }

private:
    SerialPort& inner_;
    std::vector<Heard> heard_;
};

// What came back at one speed, for the user: nothing, bytes that make no
// answer (the line runs at another speed, or another device is on it), or
// an answer the handshake could not use, quoted.
std::string DescribeHeard(const std::string& bytes);

}  // namespace torva::cli
