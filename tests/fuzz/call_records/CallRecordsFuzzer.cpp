// The call records as the record screen reads them at opening and after an
// erase, against answers from the fuzz input.
#include <cstddef>
#include <cstdint>

#include "display/CallRecordCommands.h"
#include "support/ScriptedSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    torva::fuzzing::ScriptedSession link({reinterpret_cast<const char*>(data), size});
    if (!link.Handshake()) return 0;
    torva::DisplayData display;
    if (!torva::ReadCallRecords(link.session, display, torva::RecordLayout::BrokenAt70)) return 0;
    torva::ClearCallRecords(link.session, display);
    return 0;
}
