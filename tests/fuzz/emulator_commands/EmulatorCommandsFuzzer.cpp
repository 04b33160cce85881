// The emulated adapter's command parser: bytes from the line, in pieces
// that arrive a second apart (so a download's silence ends it), with any
// endless answer drawn on for a while.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/AdapterModel.h"

namespace {
// Pieces are split at the byte the answer scripts of the other targets use.
constexpr char kPieceSeparator = '\x1e';
constexpr int kStreamChunksRead = 4;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    torva::emulator::AdapterModel adapter;
    for (;;) {
        const std::size_t end = input.find(kPieceSeparator);
        adapter.Receive(input.substr(0, end));
        for (int chunk = 0; chunk < kStreamChunksRead && adapter.Streaming(); ++chunk) adapter.NextStreamChunk();
        adapter.Elapse(1.0);
        if (end == std::string_view::npos || adapter.HungUp()) return 0;
        input.remove_prefix(end + 1);
    }
}
