// The whole settings read, every answer cut of the register table, against
// answers from the fuzz input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/ReadAllSettings.h"
#include "support/ScriptedSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    torva::fuzzing::ScriptedSession link({reinterpret_cast<const char*>(data), size});
    if (!link.Handshake()) return 0;
    torva::DeviceSettings settings;
    torva::ReadAllSettings(link.session.Exchange(), settings);
    return 0;
}
