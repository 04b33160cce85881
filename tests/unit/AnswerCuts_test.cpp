/*
 * Feeds raw adapter answers and plain text to the cutting and conversion functions and compares
 * what comes back. Cutting relies on the length of the name and on fixed offsets, so an empty
 * value and a missing one are different results: "" means there was room for a value of no
 * characters, nullopt that the answer could not be cut. No state is shared and no link is needed,
 * so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "settings/AnswerCuts.h"
#include "settings/NumberConversion.h"
#include "settings/ReadAllSettings.h"

namespace torva {
namespace {

// The count is the answer's length less the name and four characters for the two CR LF pairs.
// "\r\nAT$D2 = 1\r\n" has 13 characters, and 13 - 8 - 4 leaves 1. With the name missing, 17 - 8 -
// 4 gives five characters, starting at the eighth.
TEST(AnswerCuts, ValueCut) {
    struct Case {
        std::string answer;
        std::string key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"\r\nAT$D2 = 1\r\n", "AT$D2 = ", "1"},
        {"\r\nat$d2 = 15\r\n", "AT$D2 = ", "15"},  // the name is found whatever its case
        {"\r\nAT$D2 = \r\n", "AT$D2 = ", ""},
        {"\r\nAT$D2 = 1\r", "AT$D2 = ", ""},             // a count of zero
        {"\r\nXX = 12345678\r\n", "AT$D2 = ", "12345"},  // missing name: cut from its length
        {"\r\nAT$D2", "AT$D2 = ", std::nullopt},         // shorter than name plus four
    };
    for (const Case& c : cases) EXPECT_EQ(ValueCut(c.answer, c.key), c.value) << ::testing::PrintToString(c.answer);
}

// These cuts go by the position after the name instead of the answer's length, so one value can be
// picked out of an answer of several lines.
TEST(AnswerCuts, DigitCuts) {
    const std::string n0 = "\r\nAT$N1 = 0\r\nAT$N5 = 1\r\nAT$N6 = 0\r\nAT$N9 = 10\r\n";
    EXPECT_EQ(DigitCut(n0, "AT$N5 = "), "1");
    EXPECT_EQ(DigitCut(n0, "AT$N6 = "), "0");
    EXPECT_EQ(OneOrTwoDigitCut(n0, "AT$N9 = "), "10");
    // The second character is a CR here and must not become part of the value.
    EXPECT_EQ(OneOrTwoDigitCut("\r\nAT$N9 = 7\r\n", "AT$N9 = "), "7");
    EXPECT_EQ(OneOrTwoDigitCut("\r\nAT$N9 = 7", "AT$N9 = "), "7");
    // A name with nothing after it gives an empty string, not nullopt.
    EXPECT_EQ(DigitCut("\r\nAT$A1 = ", "AT$A1 = "), "");
}

// Without a "/" the whole value is the first part and the second stays empty.
TEST(AnswerCuts, AddressSplit) {
    struct Case {
        std::string answer;
        std::optional<AddressEntry> entry;
    };
    const Case cases[] = {
        {"\r\nAT&Z100 = 0312345678/12\r\n", AddressEntry{"0312345678", "12"}},
        {"\r\nAT&Z100 = 0312345678\r\n", AddressEntry{"0312345678", ""}},
        {"\r\nAT&Z100 = \r\n", AddressEntry{"", ""}},
        {"\r\nAT&Z100 = /45\r\n", AddressEntry{"", "45"}},
        {"\r\nAT&Z100 = 1/\r\n", AddressEntry{"1", ""}},
        {"\r\nAT&Z1", std::nullopt},
        {"/\r\nAT&Z100 = 1\r\n", std::nullopt},  // a "/" before the value: negative count
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressSplit(c.answer, "AT&Z100 = "), c.entry) << ::testing::PrintToString(c.answer);
}

// Text without a leading number counts as 0, whereas a number outside the 16-bit range gives
// nullopt, so callers can tell the two apart.
TEST(NumberConversion, LeadingNumberRoundedHalfToEven) {
    struct Case {
        std::string text;
        std::optional<std::int16_t> value;
    };
    const Case cases[] = {
        {"1", 1},
        {"  42", 42},
        {"7\r\n", 7},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"0.5", 0},
        {"1.5", 2},
        {"2.5", 2},
        {"-2.5", -2},
        {"3.49", 3},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ToInt16(c.text), c.value) << ::testing::PrintToString(c.text);
}

TEST(NumberConversion, FirmwareVersionFromTheLastV) {
    EXPECT_FLOAT_EQ(*VersionFromInfoText("ROM Version V1.20"), 1.2f);
    EXPECT_FLOAT_EQ(*VersionFromInfoText("ROM Version V1.10"), 1.1f);
    EXPECT_FLOAT_EQ(*VersionFromInfoText("V9 ROM Version V1.05x"), 1.05f);
    EXPECT_FLOAT_EQ(*VersionFromInfoText("ROM Version V"), 0.0f);
    // The search for "V" is case-sensitive, unlike the search for a name in ValueCut.
    EXPECT_FALSE(VersionFromInfoText("ROM version v1.20").has_value());
    // The parsed 1.20 must not fall below the threshold through float rounding, hence a test on
    // either side of it.
    EXPECT_GE(*VersionFromInfoText("ROM Version V1.20"), kExtendedFirmware);
    EXPECT_LT(*VersionFromInfoText("ROM Version V1.19"), kExtendedFirmware);
}

}  // namespace
}  // namespace torva
