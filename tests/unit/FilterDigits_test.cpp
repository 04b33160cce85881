/*
 * Checks that FilterDigits reduces a changed text field to the digits 0 to 9 and reports the new
 * text, the new caret place and whether anything was removed.
 */
#include <gtest/gtest.h>

#include "screens/DigitFilter.h"

namespace torva {
namespace {

struct FilterCase {
    const char* what;
    std::u16string textAfterChange;
    int caretAfterChange;
    std::u16string shown;
    int caret;
    bool changed;
};

TEST(FilterDigits, KeepsDigitsAndMovesTheCaretBackByOne) {
    // Once anything is removed the caret goes back by one, however many characters went, and is
    // then held between 0 and the new length: 1ab2 with caret 3 gives 2, and 1-2-3 with caret 5
    // gives 4, cut to 3.
    const FilterCase cases[] = {
        {"letter typed between 12 and 3", u"12a3", 3, u"123", 2, true},
        {"1-2-3 pasted into an empty field", u"1-2-3", 5, u"123", 3, true},
        {"ab pasted after the 1 of 12", u"1ab2", 3, u"12", 2, true},
        {"loaded 1-2#3 (caret at the end)", u"1-2#3", 5, u"123", 3, true},
        {"digit typed", u"123", 2, u"123", 2, false},
        {"character deleted", u"13", 1, u"13", 1, false},
        {"field cleared", u"", 0, u"", 0, false},
        {"non-digit typed at the start", u"x12", 1, u"12", 0, true},
        {"caret before a pasted non-digit at the start", u"*12", 0, u"12", 0, true},
        {"full-width digits, blanks, * and # never stand", u"１ 2*#", 5, u"2", 1, true},
        {"only non-digits", u"ab", 2, u"", 0, true},
        {"characters around the digit range: / and :", u"/0:9", 4, u"09", 2, true},
    };
    for (const FilterCase& c : cases) {
        const FilteredText result = FilterDigits(c.textAfterChange, c.caretAfterChange);
        EXPECT_EQ(result.text, c.shown) << c.what;
        EXPECT_EQ(result.caret, c.caret) << c.what;
        EXPECT_EQ(result.changed, c.changed) << c.what;
    }
}

}  // namespace
}  // namespace torva
