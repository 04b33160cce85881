// The handshake's answer, then answers judged by the echo and result-code
// form it found: a query and a bare acknowledgement in turn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/CommandExchange.h"
#include "support/ScriptedSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    torva::fuzzing::ScriptedSession link({reinterpret_cast<const char*>(data), size});
    if (!link.Handshake()) return 0;
    torva::CommandExchange& exchange = link.session.Exchange();
    std::string product;
    // Each call takes one answer; stop at the first failure, as every caller does.
    while (exchange.QueryCommand("ATI4", product) && exchange.SendCommand("AT&W")) {
    }
    return 0;
}
