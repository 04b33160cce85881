#pragma once

#include <string>

#include "exchange/CommandExchange.h"

namespace torva::cli {

// ": the device went away (Input/output error)" when the last transaction
// failed at the port itself, to follow what the message says went wrong;
// empty when the adapter was silent or answered badly.
inline std::string PortFaultNote(const CommandExchange& exchange) {
    const LinkFault& fault = exchange.LastLinkFault();
    return fault.Failed() ? ": " + fault.Describe() : std::string();
}

}  // namespace torva::cli
