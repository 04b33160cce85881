#include "support/LoopbackPort.h"

namespace torva::testing {

bool LoopbackPort::Open(int portNumber) {
    openedPorts.push_back(portNumber);
    open_ = presentPorts.count(portNumber) > 0;
    if (open_) openedPort = portNumber;
    return open_;
}

bool LoopbackPort::SetSpeed(int bitsPerSecond) {
    if (!open_) return false;
    speed = bitsPerSecond;
    return true;
}

bool LoopbackPort::SetWriteTimeouts(int msPerByte, int constantMs) {
    if (!open_ || failTimeouts) return false;
    writeMultiplierMs = msPerByte;
    writeConstantMs = constantMs;
    return true;
}

bool LoopbackPort::ClearErrors() {
    DeliverDue();
    return !received_.empty();
}

bool LoopbackPort::Write(const std::string& bytes) {
    if (!open_ || HungUp()) return false;
    if (failWriteAfterBytes >= 0 && bytesWritten_ + static_cast<long>(bytes.size()) > failWriteAfterBytes) return false;
    bytesWritten_ += static_cast<long>(bytes.size());
    writeCalls.push_back(bytes);
    if (adapter_) received_ += adapter_->Receive(bytes, speed);
    return true;
}

ReadAttempt LoopbackPort::TryReadByte(char& byte) {
    if (!open_) return ReadAttempt::Failed;
    DeliverDue();
    if (received_.empty() && Streaming()) received_ += adapter_->NextStreamChunk();
    if (received_.empty()) return HungUp() ? ReadAttempt::Failed : ReadAttempt::NoData;
    byte = received_.front();
    received_.erase(received_.begin());
    return ReadAttempt::Byte;
}

void LoopbackPort::WaitForInput(double seconds) {
    DeliverDue();
    if (!received_.empty() || Streaming()) return;
    if (!scheduled_.empty() && scheduled_.front().at - clock_.Elapsed() < seconds) {
        clock_.Advance(scheduled_.front().at - clock_.Elapsed());
        return;
    }
    clock_.Advance(seconds);
}

void LoopbackPort::ScheduleInput(double afterSeconds, const std::string& bytes) {
    scheduled_.push_back({clock_.Elapsed() + afterSeconds, bytes});
}

void LoopbackPort::DeliverDue() {
    while (!scheduled_.empty() && scheduled_.front().at <= clock_.Elapsed() + 1e-9) {
        received_ += scheduled_.front().bytes;
        scheduled_.pop_front();
    }
}

}  // namespace torva::testing
