#include "model/FirmwareTransfer.h"

#include <algorithm>

namespace torva::emulator::detail {

namespace {
// Time is summed from small steps; this keeps a due moment from being
// missed by a rounding error.
constexpr double kTimeSlack = 1e-9;
// Before the first data byte the adapter waits this long (the utility waits
// 15 seconds before it sends), then gives up and returns to command mode.
constexpr double kFirstByteWaitSeconds = 60.0;
// The stray byte: a value that cannot be mistaken for a result code.
constexpr char kStrayByte = 0x15;
}  // namespace

void FirmwareTransfer::Begin(double now, std::size_t expectedSize, double silenceSeconds, std::size_t strayAfter) {
    active_ = true;
    begun_ = lastByte_ = now;
    expected_ = expectedSize;
    silence_ = silenceSeconds;
    strayAfter_ = strayAfter;
    straySent_ = false;
    image_.clear();
    chunks_.clear();
}

std::size_t FirmwareTransfer::Take(std::string_view bytes, double now, std::string& out) {
    if (!active_ || bytes.empty()) return 0;
    std::size_t take = bytes.size();
    if (expected_ != 0) take = std::min(take, expected_ - image_.size());
    if (take == 0) return 0;
    chunks_.push_back({now - begun_, image_.size(), take});
    image_.append(bytes.substr(0, take));
    lastByte_ = now;
    if (strayAfter_ != 0 && !straySent_ && image_.size() >= strayAfter_) {
        out += kStrayByte;
        straySent_ = true;
    }
    return take;
}

FirmwareTransfer::End FirmwareTransfer::CheckEnd(double now) {
    if (!active_) return End::None;
    End end = End::None;
    if (expected_ != 0 && image_.size() >= expected_) {
        end = End::Complete;
    } else if (image_.empty()) {
        if (now - begun_ + kTimeSlack >= kFirstByteWaitSeconds) end = End::NoData;
    } else if (now - lastByte_ + kTimeSlack >= silence_) {
        end = expected_ == 0 ? End::Complete : End::Partial;
    }
    if (end != End::None) active_ = false;
    return end;
}

double FirmwareTransfer::SecondsUntilDue(double now) const {
    if (!active_) return -1;
    if (expected_ != 0 && image_.size() >= expected_) return 0;
    const double due = image_.empty() ? begun_ + kFirstByteWaitSeconds : lastByte_ + silence_;
    return std::max(0.0, due - now);
}

}  // namespace torva::emulator::detail
