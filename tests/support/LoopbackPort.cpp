/*
 * Simulates a serial line by advancing a virtual clock and passing bytes directly to and from the
 * adapter model. Adapter answers, streamed chunks and scheduled input all gather in received_,
 * from which reads take one byte at a time. Before input is examined, DeliverDue brings the
 * adapter up to the clock and moves in whatever has fallen due.
 */
#include "support/LoopbackPort.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace torva::testing {

namespace {
constexpr double kHeldForGoodSeconds = 1e9;
}  // namespace

PortOpening LoopbackPort::Open(int portNumber) {
    openedPorts.push_back(portNumber);
    // An absent port number also closes a port that was open, while openedPort keeps the last
    // success.
    open_ = presentPorts.count(portNumber) > 0;
    if (!open_) return PortOpening::Failed(PortProblem::Absent);
    openedPort = portNumber;
    return PortOpening::Opened();
}

bool LoopbackPort::SetSpeed(int bitsPerSecond) {
    if (!open_ || refusedSpeeds.count(bitsPerSecond) > 0) return false;
    speed = bitsPerSecond;
    return true;
}

bool LoopbackPort::SetWriteTimeouts(int msPerByte, int constantMs) {
    if (!open_ || failTimeouts || constantMs == failTimeoutsWithConstantMs) return false;
    writeMultiplierMs = msPerByte;
    writeConstantMs = constantMs;
    return true;
}

bool LoopbackPort::ClearErrors() {
    DeliverDue();
    return !received_.empty();
}

bool LoopbackPort::Write(const std::string& bytes) {
    if (!open_) return WriteFailed(LinkFault(LinkProblem::NotOpen));
    if (HungUp()) return WriteFailed(LinkFault(LinkProblem::DeviceGone, "hung up"));
    // A write that would cross the limit fails whole: with a limit of 10 and 8 bytes already out,
    // a 3-byte write sends nothing.
    if (failWriteAfterBytes >= 0 && bytesWritten_ + static_cast<long>(bytes.size()) > failWriteAfterBytes)
        return WriteFailed(LinkFault(LinkProblem::DeviceGone, "Input/output error"));
    DeliverDue();
    // CTS off holds the line for good; the write time-outs end the write.
    const double held = lines.cts ? std::exchange(holdLineSeconds, 0.0) : kHeldForGoodSeconds;
    // Both time-outs at zero mean no limit, so the write takes as long as the line needs.
    const bool bounded = writeMultiplierMs != 0 || writeConstantMs != 0;
    const double budget = (static_cast<double>(writeMultiplierMs) * bytes.size() + writeConstantMs) / 1000.0;
    std::string leaving = bytes;
    if (bounded && held + LineSeconds(bytes.size()) > budget) {
        // Time is up: what had left by then reaches the adapter, the rest
        // is discarded.
        const double lineTime = std::max(0.0, budget - held);
        // For 100 bytes at 1200 bits per second, held 0.25 s with a 0.5 s budget, 0.25 s of line
        // time remains and 30 bytes leave.
        const auto sent = speed > 0 ? static_cast<std::size_t>(std::floor(lineTime * speed / 10.0)) : 0;
        leaving.resize(std::min(sent, bytes.size()));
        clock_.Advance(budget);
    } else {
        clock_.Advance(held + LineSeconds(bytes.size()));
    }
    // Input that fell due during the write is queued ahead of the adapter's answer to it.
    DeliverDue();
    bytesWritten_ += static_cast<long>(leaving.size());
    if (adapter_ && !leaving.empty()) received_ += adapter_->Receive(leaving, speed);
    if (leaving.size() != bytes.size()) return WriteFailed(LinkFault(LinkProblem::WriteTimedOut));
    // Only complete writes are recorded here, whereas bytesWritten_ also counts the part that left
    // before a time-out.
    writeCalls.push_back(bytes);
    return true;
}

ReadAttempt LoopbackPort::TryReadByte(char& byte) {
    if (!open_) {
        lastFault_ = LinkFault(LinkProblem::NotOpen);
        return ReadAttempt::Failed;
    }
    DeliverDue();
    if (received_.empty() && Streaming()) received_ += adapter_->NextStreamChunk();
    // A hang-up is reported only after the bytes already received have been read.
    if (received_.empty() && HungUp()) {
        lastFault_ = LinkFault(LinkProblem::DeviceGone, "hung up");
        return ReadAttempt::Failed;
    }
    if (received_.empty()) return ReadAttempt::NoData;
    byte = received_.front();
    received_.erase(received_.begin());
    return ReadAttempt::Byte;
}

void LoopbackPort::WaitForInput(double seconds) {
    DeliverDue();
    if (!received_.empty() || Streaming()) return;
    double wait = seconds;
    // The clock moves to the earliest event and no further, so input is not passed over; a
    // negative SecondsUntilDue sets no bound.
    if (!scheduled_.empty()) wait = std::min(wait, scheduled_.front().at - clock_.Elapsed());
    if (adapter_ && adapter_->SecondsUntilDue() >= 0) wait = std::min(wait, adapter_->SecondsUntilDue());
    clock_.Advance(std::max(wait, 0.0));
}

void LoopbackPort::ScheduleInput(double afterSeconds, const std::string& bytes) {
    // Delivery looks only at the front of the queue, so an earlier time added later would wait
    // behind its predecessors.
    scheduled_.push_back({clock_.Elapsed() + afterSeconds, bytes});
}

void LoopbackPort::SyncAdapterTime() {
    // Each stretch of time is handed to the adapter once; a repeated call at the same clock time
    // does nothing.
    if (!adapter_ || clock_.Elapsed() <= adapterTime_) return;
    received_ += adapter_->Elapse(clock_.Elapsed() - adapterTime_);
    adapterTime_ = clock_.Elapsed();
}

void LoopbackPort::DeliverDue() {
    SyncAdapterTime();
    // The small tolerance lets input count as due when rounding leaves the clock a hair short of
    // its time.
    while (!scheduled_.empty() && scheduled_.front().at <= clock_.Elapsed() + 1e-9) {
        received_ += scheduled_.front().bytes;
        scheduled_.pop_front();
    }
}

}  // namespace torva::testing
