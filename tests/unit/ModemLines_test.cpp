/*
 * Checks the message text DescribeModemLines makes from an optional reading of the modem lines,
 * which is empty when nothing was read.
 */
#include <gtest/gtest.h>

#include "serial/ModemLines.h"

namespace torva {
namespace {

TEST(ModemLines, AMessageNamesTheLinesAndWhatCtsOffMeansAndLeavesOutWhatWasNotRead) {
    // The flags stand for CTS, DSR and DCD in that order. The hint about switch and cable follows
    // CTS alone, so DSR and DCD do not change it.
    const struct {
        std::optional<ModemLines> lines;
        std::string described;
    } cases[] = {
        {std::nullopt, ""},
        {ModemLines{false, false, false},
         "CTS is off: the adapter is not ready to receive (is it switched on, and does the cable carry "
         "RTS/CTS?); DSR is off, DCD is off"},
        {ModemLines{false, true, true},
         "CTS is off: the adapter is not ready to receive (is it switched on, and does the cable carry "
         "RTS/CTS?); DSR is on, DCD is on"},
        {ModemLines{true, true, false}, "CTS is on, DSR is on, DCD is off"},
        {ModemLines{true, false, true}, "CTS is on, DSR is off, DCD is on"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeModemLines(c.lines), c.described);
}

}  // namespace
}  // namespace torva
