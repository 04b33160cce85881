/*
 * Checks how BuildAddressArgument joins its two halves: the slash comes only with a subaddress,
 * even without an address, and "#" replaces an empty result.
 */
#include <gtest/gtest.h>

#include "settings/AddressArgument.h"

namespace torva::testing {
namespace {

TEST(BuildAddressArgument, JoinsAddressAndSubaddressOrSendsHashForNothing) {
    EXPECT_EQ(BuildAddressArgument("123", "45"), "123/45");
    EXPECT_EQ(BuildAddressArgument("123", ""), "123");
    EXPECT_EQ(BuildAddressArgument("", "45"), "/45");
    EXPECT_EQ(BuildAddressArgument("", "5"), "/5");
    EXPECT_EQ(BuildAddressArgument("", ""), "#");
}

}  // namespace
}  // namespace torva::testing
