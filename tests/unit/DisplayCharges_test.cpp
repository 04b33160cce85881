/*
 * Covers the charge display from the text of one answer up to whole command sequences. ChargeValue
 * and ChargeTotal are tested as plain functions; ReadCharges and ClearCharges run against a model
 * adapter whose command log shows what was sent and in which order. Both fill a DisplayData and
 * report progress through a callback, and both stop at the first failed command, leaving in place
 * what was stored up to then. Arrays here are indexed by port, with the data port at 0, while
 * clearing and summing start at TEL1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/ChargeCommands.h"
#include "display/ChargeTotal.h"
#include "support/ModelLink.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// The last charges of ports 0 to 2 come first, then their accumulated charges. In the AT\C
// commands the first digit is the port and the second tells reading (0) from clearing (1).
const Lines kReadingOrder = {"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10", "AT\\C20"};

emulator::AdapterOptions Charges(PerPortIndex<std::string> last, PerPortIndex<std::string> total) {
    emulator::AdapterOptions options;
    options.lastCharges = last;
    options.totalCharges = total;
    return options;
}

// The order matters because doubles are added one after the other and large values swallow small
// ones. Text is summed leniently: "1 200" counts as 1200 and " 3 0 " as 30, which with 7 gives
// 1237.
TEST(ChargeTotal, PlainDecimalOfTheSumInTheOrderTel1Tel2DataPort) {
    struct Case {
        PerPortIndex<std::string> totals;
        const char* shown;
    };  // index 0 data, 1 TEL1, 2 TEL2
    const Case cases[] = {
        {{"0", "120", "30"}, "150"},
        {{"20.2", "10.1", "0"}, "30.3"},                                // not 30.299999999999997
        {{"", "abc", "x1"}, "0"},                                       // no number counts 0
        {{"7", "1 200", " 3 0 "}, "1237"},                              // blanks ignored anywhere
        {{"0", "12yen", "-2"}, "10"},                                   // the leading number counts
        {{"0", "99999999999999999999", "0"}, "100000000000000000000"},  // no exponent
        {{"0", "0.000001", "0"}, "0.000001"},
        {{"0", "1" + std::string(400, '0'), "5"}, "5"},  // beyond a double counts 0
        {{"0.5", "0.25", "0.125"}, "0.875"},
        // TEL2's 1 is lost in TEL1's 1e16 before the data port takes it
        // away; the data port first would leave "1".
        {{"-10000000000000000", "10000000000000000", "1"}, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChargeTotal(c.totals), c.shown) << c.shown;
}

// The length decides the count, as in a value cut: the key's 8 characters and 4 for line ends are
// taken off. "1234567891234" has 13 characters, so one is left, the eighth; 11 characters are too
// few and give nullopt.
TEST(ChargeValue, EverythingAfterTheKeyButTheFinalLineEnd) {
    struct Case {
        std::string answer;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"\r\nAT\\Y1 = 30\r\n", "30"},
        {"\r\nat\\y1 = 1 2a\r\n", "1 2a"},  // key found whatever the case
        {"\r\nAT\\Y1 = \r\n", ""},
        {"xxAT\\Y9 = 30\r\n", " ="},   // no key: from the key's length on, as long as with the key
        {"\r\nOK\r\n", std::nullopt},  // shorter than key plus four
        {"12345678911", std::nullopt},
        {"1234567891234", "8"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChargeValue(c.answer, "AT\\Y1 = "), c.value) << c.answer;
}

// Values are kept as the text received, blanks and non-numbers included; making sense of them is
// left to the total.
TEST(ReadCharges, ReadsLastThenAccumulatedChargesAndReportsEachGroupWhenComplete) {
    ModelLink link(Charges({"5", "abc", " 7 "}, {"10.5", "99999999999999", "0"}));
    DisplayData display;
    std::vector<std::pair<ChargeGroup, std::size_t>> reports;  // group, commands sent by then
    ASSERT_TRUE(ReadCharges(link.session, display, [&](ChargeGroup group) {
        // Recording the log size at the moment of the report proves that a group is announced
        // after its third answer and before the next group is asked for.
        reports.push_back({group, link.adapter.CommandLog().size()});
    }));
    EXPECT_EQ(link.adapter.CommandLog(), kReadingOrder);
    EXPECT_EQ(display.LastCharge, (PerPortIndex<std::string>{"5", "abc", " 7 "}));
    EXPECT_EQ(display.TotalCharge, (PerPortIndex<std::string>{"10.5", "99999999999999", "0"}));
    EXPECT_EQ(reports,
              (std::vector<std::pair<ChargeGroup, std::size_t>>{{ChargeGroup::Last, 3}, {ChargeGroup::Total, 6}}));
}

TEST(ReadCharges, StopsAtTheFirstFailedQueryKeepingWhatArrived) {
    // Runs with both forms of result code, since the failure has to be recognised in either.
    for (const bool words : {true, false}) {
        SCOPED_TRACE(words);
        emulator::AdapterOptions options = Charges({"1", "2", "3"}, {"4", "5", "6"});
        options.wordCodes = words;
        options.errorAt = 3;  // AT\Y2
        ModelLink link(options);
        DisplayData display;
        // The old values show which entries were overwritten: ports 0 and 1 take their new
        // charges, port 2 keeps "old", and no group is reported because the first was never
        // completed.
        display.LastCharge = {"old", "old", "old"};
        bool reported = false;
        EXPECT_FALSE(ReadCharges(link.session, display, [&](ChargeGroup) { reported = true; }));
        EXPECT_FALSE(reported);
        EXPECT_EQ(display.LastCharge, (PerPortIndex<std::string>{"1", "2", "old"}));
        EXPECT_EQ(link.adapter.CommandLog(), (Lines{"AT\\Y0", "AT\\Y1", "AT\\Y2"}));
    }
}

// The callback gets the port index after a successful clear, so 1, 2, 0 follows the order of the
// clear commands. The last charges survive, as just the accumulated ones are cleared.
TEST(ClearCharges, ClearsTel1Tel2DataPortThenReadsEverythingAgain) {
    ModelLink link(Charges({"1", "2", "3"}, {"40", "50", "60"}));
    DisplayData display;
    std::vector<int> cleared;
    ASSERT_TRUE(ClearCharges(link.session, display, [&](int port) { cleared.push_back(port); }));
    Lines expected = {"AT\\C11", "AT\\C21", "AT\\C01"};
    // The full reading of six queries follows the three clears, so the shown totals come from the
    // adapter again.
    expected.insert(expected.end(), kReadingOrder.begin(), kReadingOrder.end());
    EXPECT_EQ(link.adapter.CommandLog(), expected);
    EXPECT_EQ(cleared, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(display.TotalCharge, (PerPortIndex<std::string>{"0", "0", "0"}));
    EXPECT_EQ(display.LastCharge, (PerPortIndex<std::string>{"1", "2", "3"}));
}

TEST(ClearCharges, AFailedClearStopsEverythingAfterIt) {
    emulator::AdapterOptions options = Charges({"1", "2", "3"}, {"40", "50", "60"});
    options.errorOn = "AT\\C21";
    ModelLink link(options);
    DisplayData display;
    // Filled by hand because no reading takes place in this test; otherwise untouched entries
    // could not be told from cleared ones.
    display.TotalCharge = {"40", "50", "60"};
    std::vector<int> cleared;
    EXPECT_FALSE(ClearCharges(link.session, display, [&](int port) { cleared.push_back(port); }));
    EXPECT_EQ(link.adapter.CommandLog(), (Lines{"AT\\C11", "AT\\C21"}));
    EXPECT_EQ(cleared, (std::vector<int>{1}));
    // TEL1 shows "0" although nothing was read back, so a successful clear updates the display by
    // itself. TEL2, whose clear failed, and the data port, whose turn never came, keep their
    // amounts.
    EXPECT_EQ(display.TotalCharge, (PerPortIndex<std::string>{"40", "0", "60"}));
}

}  // namespace
}  // namespace torva::testing
