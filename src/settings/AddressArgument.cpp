/*
 * Joins address and subaddress into one command argument: "12" and "3" give "12/3", an empty
 * address with "3" gives "/3".
 */
#include "settings/AddressArgument.h"

namespace torva {

std::string BuildAddressArgument(const std::string& address, const std::string& subaddress) {
    if (address.empty() && subaddress.empty()) return "#";
    if (subaddress.empty()) return address;
    return address + "/" + subaddress;
}

}  // namespace torva
