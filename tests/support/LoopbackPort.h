#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/AdapterModel.h"
#include "serial/SerialPort.h"
#include "support/VirtualClock.h"

namespace torva::testing {

// A serial port wired straight to the emulated adapter's model, on a virtual
// clock: the model answers as soon as a write reaches it. Once a speed is
// set, a write lasts until its bytes have left at that speed (ten bits a
// byte), and fails when that takes longer than the write time-outs allow.
class LoopbackPort final : public SerialPort {
public:
    LoopbackPort(emulator::AdapterModel& adapter, VirtualClock& clock) : adapter_(&adapter), clock_(clock) {}
    // With no adapter behind it: what arrives is only what a test schedules.
    explicit LoopbackPort(VirtualClock& clock) : adapter_(nullptr), clock_(clock) {}

    PortOpening Open(int portNumber) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    bool Configure() override { return open_ && !failConfigure; }
    bool SetSpeed(int bitsPerSecond) override;
    bool SetWriteTimeouts(int msPerByte, int constantMs) override;
    void PurgeInput() override {
        DeliverDue();  // what has arrived by now, not only what was read for
        received_.clear();
    }
    bool ClearErrors() override;
    bool Write(const std::string& bytes) override;
    ReadAttempt TryReadByte(char& byte) override;
    void WaitForInput(double seconds) override;
    LinkFault LastFault() const override { return lastFault_; }
    std::optional<ModemLines> ReadModemLines() override {
        return open_ && linesReadable ? std::optional(lines) : std::nullopt;
    }

    // Bytes that arrive by themselves after the given seconds of clock time
    // (schedule in time order).
    void ScheduleInput(double afterSeconds, const std::string& bytes);

    // Test settings.
    std::set<int> presentPorts{1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool failConfigure = false;
    std::set<int> refusedSpeeds;  // SetSpeed fails for these and leaves the line as it was
    bool failTimeouts = false;
    int failTimeoutsWithConstantMs = -1;  // only a setting with this constant fails
    int failWriteAfterBytes = -1;         // bytes that go out before writes fail, as if unplugged; -1: never
    double holdLineSeconds = 0;           // the adapter holds the next write back this long (CTS off)
    // The lines the adapter drives; with CTS off every write is held back.
    ModemLines lines{true, true, true};
    bool linesReadable = true;  // false: the port cannot read them, as on a pseudo-terminal

    // What the port saw.
    int openedPort = 0;
    int speed = 0;
    int writeMultiplierMs = 0;
    int writeConstantMs = 0;
    std::vector<std::string> writeCalls;
    std::vector<int> openedPorts;

private:
    void DeliverDue();
    // Lets the adapter's own time catch up with the clock.
    void SyncAdapterTime();
    double LineSeconds(std::size_t bytes) const { return speed > 0 ? bytes * 10.0 / speed : 0.0; }

    emulator::AdapterModel* adapter_;
    bool HungUp() const { return adapter_ && adapter_->HungUp(); }
    bool Streaming() const { return adapter_ && adapter_->Streaming(); }
    VirtualClock& clock_;
    bool open_ = false;
    std::string received_;
    struct Scheduled {
        double at;
        std::string bytes;
    };
    std::deque<Scheduled> scheduled_;
    long bytesWritten_ = 0;
    LinkFault lastFault_;
    bool WriteFailed(LinkFault fault) {
        lastFault_ = std::move(fault);
        return false;
    }
    double adapterTime_ = 0;
};

}  // namespace torva::testing
