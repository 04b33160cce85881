#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torva::emulator::detail {

// The adapter in download mode: raw bytes taken until the expected size is
// reached or the data stops. Time is the model's own, in seconds, fed by
// whoever runs it.
class FirmwareTransfer {
public:
    enum class End { None, Complete, Partial, NoData };
    struct Chunk {
        double at;  // seconds since the transfer began
        std::size_t offset;
        std::size_t length;
    };

    // expectedSize 0: the transfer ends only when the data stops.
    void Begin(double now, std::size_t expectedSize, double silenceSeconds, std::size_t strayAfter);
    bool Active() const { return active_; }

    // Takes data bytes, at most up to the expected size; returns how many it
    // took. A stray byte the adapter sends meanwhile goes to out.
    std::size_t Take(std::string_view bytes, double now, std::string& out);
    // Whether the transfer is over by now; once it reports an end it is no
    // longer active.
    End CheckEnd(double now);
    // Seconds from now until CheckEnd could report an end; negative when idle.
    double SecondsUntilDue(double now) const;

    // What the last transfer received, and when.
    const std::string& Image() const { return image_; }
    const std::vector<Chunk>& Chunks() const { return chunks_; }

private:
    bool active_ = false;
    double begun_ = 0;
    double lastByte_ = 0;
    std::size_t expected_ = 0;
    double silence_ = 0;
    std::size_t strayAfter_ = 0;
    bool straySent_ = false;
    std::string image_;
    std::vector<Chunk> chunks_;
};

}  // namespace torva::emulator::detail
