// The charges as the charge screen reads, totals and clears them, against
// answers from the fuzz input.
#include <cstddef>
#include <cstdint>

#include "display/ChargeCommands.h"
#include "display/ChargeTotal.h"
#include "support/ScriptedSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    torva::fuzzing::ScriptedSession link({reinterpret_cast<const char*>(data), size});
    if (!link.Handshake()) return 0;
    torva::DisplayData display;
    if (!torva::ReadCharges(link.session, display)) return 0;
    torva::ChargeTotal(display.TotalCharge);
    if (torva::ClearCharges(link.session, display)) torva::ChargeTotal(display.TotalCharge);
    return 0;
}
