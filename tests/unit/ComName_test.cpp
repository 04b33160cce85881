#include <gtest/gtest.h>

#include "serial/ComName.h"

namespace torva {
namespace {

// A name the system or the working folder offers is a COM port only as
// COM<n>, letter for letter; a driver may register any name, and a long
// number must not break the listing. What a user types after --port is
// read in any letter case, and COM with digits that name no port is told
// apart from any other name, which is a device path.
TEST(ComName, OneReadingOfComAndANumberWithTheLetterCaseAsTheCallerSays) {
    constexpr ComNameForm other = ComNameForm::NotCom;
    constexpr ComNameForm none = ComNameForm::NoPortNumber;
    constexpr ComNameForm port = ComNameForm::Port;
    const struct {
        const char* name;
        ComNameForm exact;
        ComNameForm ignored;
        int number;  // where the name is a port's
    } cases[] = {
        {"COM1", port, port, 1},
        {"COM12", port, port, 12},
        {"COM300", port, port, 300},
        {"COM99999", port, port, 99999},
        {"com3", other, port, 3},
        {"Com3", other, port, 3},
        {"cOM300", other, port, 300},
        {"COM0", none, none, 0},
        {"com0", other, none, 0},
        {"COM012", none, none, 0},
        {"COM100000", none, none, 0},
        {"COM999999", none, none, 0},
        {"COM99999999999999999999", none, none, 0},
        {"COM", other, other, 0},
        {"com", other, other, 0},
        {"CO", other, other, 0},
        {"COM3a", other, other, 0},
        {"COMX", other, other, 0},
        {"COM-1", other, other, 0},
        {"COM+1", other, other, 0},
        {"COM 1", other, other, 0},
        {"CNCA0", other, other, 0},
        {"./COM3", other, other, 0},
        {"/dev/ttyS0", other, other, 0},
    };
    for (const auto& c : cases) {
        const ComNameReading exact = ReadComName(c.name, LetterCase::Exact);
        const ComNameReading ignored = ReadComName(c.name, LetterCase::Ignored);
        EXPECT_EQ(exact.form, c.exact) << c.name;
        EXPECT_EQ(ignored.form, c.ignored) << c.name;
        EXPECT_EQ(ignored.number, c.ignored == port ? c.number : 0) << c.name;
        EXPECT_EQ(ComNumberOf(c.name, LetterCase::Exact), c.exact == port ? c.number : 0) << c.name;
        EXPECT_EQ(ComNumberOf(c.name, LetterCase::Ignored), c.ignored == port ? c.number : 0) << c.name;
    }
}

TEST(ComName, EveryNumberOfThePortsNamesAPortThatReadsBackAsIt) {
    for (const int number : {1, 9, 10, 256, 300, 99999}) {
        EXPECT_EQ(ComNumberOf(ComName(number), LetterCase::Exact), number) << number;
    }
    EXPECT_EQ(ComName(12), "COM12");
    EXPECT_EQ(ReadComName(ComName(kHighestComNumber + 1), LetterCase::Exact).form, ComNameForm::NoPortNumber);
}

}  // namespace
}  // namespace torva
