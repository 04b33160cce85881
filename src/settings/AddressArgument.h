#pragma once

#include <string>

namespace torva {

// The argument of an address set command: the address, "/" and the
// subaddress when there is one, or "#" alone when both are empty.
std::string BuildAddressArgument(const std::string& address, const std::string& subaddress);

}  // namespace torva
