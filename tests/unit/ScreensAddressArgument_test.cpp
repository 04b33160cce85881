#include <gtest/gtest.h>

#include "screens/AddressArgument.h"
#include "screens/OptionGroupRule.h"
#include "support/ScreenFakeControls.h"

namespace torva::testing {
namespace {

TEST(BuildAddressArgument, JoinsAddressAndSubaddressOrSendsHashForNothing) {
    EXPECT_EQ(BuildAddressArgument("123", "45"), "123/45");
    EXPECT_EQ(BuildAddressArgument("123", ""), "123");
    EXPECT_EQ(BuildAddressArgument("", "45"), "/45");
    EXPECT_EQ(BuildAddressArgument("", "5"), "/5");
    EXPECT_EQ(BuildAddressArgument("", ""), "#");
}

TEST(OptionGroupRule, TakesTheFirstSelectedIndexOrKeepsTheStoredValue) {
    std::int16_t field = 7;
    CopySelectedIndex(FakeOptionGroup(3, {}), field);
    EXPECT_EQ(field, 7);
    CopySelectedIndex(FakeOptionGroup(3, {2, 1}), field);
    EXPECT_EQ(field, 1);
    CopySelectedIndex(FakeOptionGroup(3, {0}), field);
    EXPECT_EQ(field, 0);
}

TEST(OptionGroupRule, InvertedCheckBoxKeepsTheStoredValueWhenIndeterminate) {
    std::int16_t field = 5;
    CopyInvertedCheck(FakeCheckBox(CheckState::Indeterminate), field);
    EXPECT_EQ(field, 5);
    CopyInvertedCheck(FakeCheckBox(CheckState::Checked), field);
    EXPECT_EQ(field, 0);
    CopyInvertedCheck(FakeCheckBox(CheckState::Unchecked), field);
    EXPECT_EQ(field, 1);
}

}  // namespace
}  // namespace torva::testing
